/*
 * Checks HttpClient without a network by giving it a transport that answers from replies scripted
 * per address, on a clock the tests move by hand. Frame advances that clock by a quarter second
 * and polls once, so a test can name the exact frame in which a result must arrive. SendRecorded
 * stores each response and its frame number side by side. A table covers replies, delays,
 * time-outs and failures; the tests after it cover order, aborting, throwing completions and what
 * the transport is given. The last test checks form encoding by itself.
 */
#include "platform/net/HttpClient.h"
#include "platform/device/Clock.h"
#include "platform/log/Log.h"
#include "platform/net/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk {
namespace {

constexpr double kFrame = 0.25; // exact in binary, so elapsed times compare exactly

class ScriptedHttp : public ::testing::Test {
protected:
    ScriptedHttp() {
        auto transport = std::make_unique<ScriptedTransport>(clock);
        // Taken before the move, because the client owns the transport from then on. The pointer
        // stays good as long as the client lives.
        scripted = transport.get();
        client = std::make_unique<HttpClient>(log, std::move(transport));
    }

    // One frame: the clock moves, then the engine polls.
    void Frame() {
        clock.Advance(kFrame);
        // Raised before Poll, so a completion run by the first Frame records 1 and not 0.
        ++frame;
        client->Poll();
    }

    // Sends and records every completion with the frame it arrived in.
    HttpRequestHandle SendRecorded(HttpRequest request) {
        // Both vectors grow together, so results[i] arrived in frames[i].
        return client->Send(std::move(request), [this](const HttpResponse& r) {
            results.push_back(r);
            frames.push_back(frame);
        });
    }

    // The transport is built on this clock and the client on the log, so both are declared before
    // the client and outlive it.
    ManualClock clock;
    Log log;
    ScriptedTransport* scripted = nullptr;
    std::unique_ptr<HttpClient> client;
    int frame = 0;
    std::vector<HttpResponse> results;
    std::vector<int> frames;
};

// One row of the outcome table: the scripted reply, the limits set on the request, and what must
// come back. A time-out of 0 sets no limit: a reply delayed to 1.0 s still succeeds with both at
// 0.
struct ScriptCase {
    const char* name;
    ScriptedReply reply;
    double connectTimeout;
    double totalTimeout;
    size_t maxBodyBytes;
    HttpError error;
    int status;
    std::string body;
    int frame; // the frame whose Poll delivers it; frames are 0.25 s apart
};

// Works on its own copy of the reply. Without a delay a reply arrives in frame 1, so 3 extra
// frames mean frame 4. When both delays are given the later one decides: 4 frames and 0.25 s give
// frame 5.
ScriptedReply Delayed(ScriptedReply r, int frames, double seconds) {
    r.delayFrames = frames;
    r.delaySeconds = seconds;
    return r;
}

// True stalls before the connection is made, which ends as ConnectTimeout; false stalls after it,
// which ends as Timeout.
ScriptedReply Stalled(bool connectPhase) {
    ScriptedReply r;
    (connectPhase ? r.stallConnect : r.stall) = true;
    return r;
}

const std::vector<ScriptCase>& ScriptCases() {
    // Times follow from the frame length. A 0.6 s delay is first covered at 0.75 s, frame 3, and a
    // 1.0 s limit runs out in frame 4. A reply due exactly at the limit loses to it, while one due
    // at 0.75 s still gets through. Over the size cap, 2000 bytes against 1999, the status 200 is
    // kept but the body is dropped. The binary body is given its length because its leading zero
    // byte would otherwise end the string.
    static const std::vector<ScriptCase> cases = {
        {"ok next frame", ScriptedReply::Ok("hi"), 0, 0, 1024, HttpError::None, 200, "hi", 1},
        {"three extra frames", Delayed(ScriptedReply::Ok("a"), 3, 0), 0, 0, 1024, HttpError::None, 200, "a",
         4},
        {"seconds on the clock", Delayed(ScriptedReply::Ok("b"), 0, 0.6), 0, 0, 1024, HttpError::None, 200,
         "b", 3},
        {"frames and seconds both", Delayed(ScriptedReply::Ok("c"), 4, 0.25), 0, 0, 1024, HttpError::None,
         200, "c", 5},
        {"not found keeps body", ScriptedReply::Status(404, "missing"), 0, 0, 1024, HttpError::HttpStatus,
         404, "missing", 1},
        {"server error", ScriptedReply::Status(500), 0, 0, 1024, HttpError::HttpStatus, 500, "", 1},
        {"redirect is not success", ScriptedReply::Status(302, "moved"), 0, 0, 1024, HttpError::HttpStatus,
         302, "moved", 1},
        {"no content", ScriptedReply::Status(204), 0, 0, 1024, HttpError::None, 204, "", 1},
        {"binary body intact", ScriptedReply::Ok(std::string("\0\xff{", 3)), 0, 0, 1024, HttpError::None, 200,
         std::string("\0\xff{", 3), 1},
        {"stall ends at total time-out", Stalled(false), 0, 1.0, 1024, HttpError::Timeout, 0, "", 4},
        {"late reply times out", Delayed(ScriptedReply::Ok("late"), 0, 2.0), 0, 1.0, 1024, HttpError::Timeout,
         0, "", 4},
        {"reply due at the time-out times out", Delayed(ScriptedReply::Ok("tie"), 0, 1.0), 0, 1.0, 1024,
         HttpError::Timeout, 0, "", 4},
        {"reply just inside the time-out", Delayed(ScriptedReply::Ok("in"), 0, 0.75), 0, 1.0, 1024,
         HttpError::None, 200, "in", 3},
        {"frame delay runs into the time-out", Delayed(ScriptedReply::Ok("x"), 10, 0), 0, 0.5, 1024,
         HttpError::Timeout, 0, "", 2},
        {"no connection within connect time-out", Stalled(true), 0.5, 3.0, 1024, HttpError::ConnectTimeout, 0,
         "", 2},
        {"no connection, total limit only", Stalled(true), 0, 0.75, 1024, HttpError::ConnectTimeout, 0, "",
         3},
        {"dns", ScriptedReply::Fail(HttpError::DnsFailed, "no such host"), 0, 0, 1024, HttpError::DnsFailed,
         0, "", 1},
        {"tls", ScriptedReply::Fail(HttpError::TlsFailed), 0, 0, 1024, HttpError::TlsFailed, 0, "", 1},
        {"reply over the size cap", ScriptedReply::Ok(std::string(2000, 'x')), 0, 0, 1999, HttpError::Other,
         200, "", 1},
    };
    return cases;
}

TEST_F(ScriptedHttp, EachScriptedOutcomeArrivesOnceInTheRightFrame) {
    for (const ScriptCase& c : ScriptCases()) {
        SCOPED_TRACE(c.name);
        results.clear();
        frames.clear();
        // All rows share one client and one transport, so the row's name goes into the address to
        // keep their scripts apart.
        const std::string url = std::string("https://svc.test/") + c.name;
        scripted->ScriptGet(url, c.reply);
        HttpRequest request = HttpRequest::Get(url);
        request.connectTimeout = c.connectTimeout;
        request.totalTimeout = c.totalTimeout;
        request.maxBodyBytes = c.maxBodyBytes;
        // Reset just before sending, because the expected frame is counted from the send.
        frame = 0;
        SendRecorded(request);
        // Sixteen frames are 4 s, well past the latest expected frame, 5, so a second delivery
        // would show up as an extra result.
        for (int i = 0; i < 16; ++i) {
            Frame();
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(frames[0], c.frame);
        EXPECT_EQ(results[0].error, c.error) << HttpErrorName(results[0].error);
        EXPECT_EQ(results[0].status, c.status);
        EXPECT_EQ(results[0].body, c.body);
        // A request that ended by time-out must be gone from the transport as well as from the
        // client.
        EXPECT_EQ(scripted->InFlight(), 0u);
        EXPECT_EQ(client->PendingCount(), 0u);
    }
}

TEST_F(ScriptedHttp, UnscriptedAddressFailsToConnect) {
    // An address with no script ends like a failed connection, through the usual completion in the
    // next Poll.
    SendRecorded(HttpRequest::Get("https://nowhere.test/"));
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, HttpError::ConnectFailed);
}

TEST_F(ScriptedHttp, RepliesAreTakenInTurnAndTheLastRepeats) {
    // Two scripts for one address form a queue: the first request takes "1", the second "2", and
    // the third gets "2" again.
    scripted->ScriptGet("https://svc.test/n", ScriptedReply::Ok("1"));
    scripted->ScriptGet("https://svc.test/n", ScriptedReply::Ok("2"));
    // A trailing "*" matches by prefix. The exact address wins over it, or the third request for
    // /n would have got "prefix".
    scripted->ScriptGet("https://svc.test/*", ScriptedReply::Ok("prefix"));
    for (int i = 0; i < 3; ++i) {
        SendRecorded(HttpRequest::Get("https://svc.test/n"));
    }
    SendRecorded(HttpRequest::Get("https://svc.test/other?q=1"));
    // Method is part of the match.
    SendRecorded(HttpRequest::PostForm("https://svc.test/n", {}));
    Frame();
    // The five end in the same frame and are delivered in the order they were sent, which the
    // indexes below rely on.
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[0].body, "1");
    EXPECT_EQ(results[1].body, "2");
    EXPECT_EQ(results[2].body, "2");
    EXPECT_EQ(results[3].body, "prefix");
    EXPECT_EQ(results[4].error, HttpError::ConnectFailed);
}

TEST_F(ScriptedHttp, CompletionsRunOnlyInsidePollInTheOrderRequestsEnded) {
    // Sent first but due one frame later than the others, so order of sending and order of ending
    // differ.
    scripted->ScriptGet("https://svc.test/slow", Delayed(ScriptedReply::Ok("slow"), 1, 0));
    scripted->ScriptGet("https://svc.test/fast", ScriptedReply::Ok("fast"));
    client->SetReachable(true);
    SendRecorded(HttpRequest::Get("https://svc.test/slow"));
    SendRecorded(HttpRequest::Get("https://svc.test/fast"));
    SendRecorded(HttpRequest::Get("https://svc.test/fast"));
    EXPECT_TRUE(results.empty());
    Frame();
    ASSERT_EQ(results.size(), 2u);
    Frame();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].body, "slow");
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 2}));
}

TEST_F(ScriptedHttp, RequestSentFromACompletionEndsInALaterPoll) {
    scripted->ScriptGet("https://svc.test/a", ScriptedReply::Ok("a"));
    client->Send(HttpRequest::Get("https://svc.test/a"), [this](const HttpResponse&) {
        frames.push_back(frame);
        // Sent while Poll is handing out results. If it could end in that same Poll, a completion
        // that sends again each time could keep one Poll from returning.
        SendRecorded(HttpRequest::Get("https://svc.test/a"));
    });
    Frame();
    // Frame 1 ran only the outer completion; the inner request is still waiting.
    EXPECT_TRUE(results.empty());
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(ScriptedHttp, AbortEndsTheRequestOnceAsAborted) {
    scripted->ScriptGet("https://svc.test/a", Delayed(ScriptedReply::Ok("a"), 2, 0));
    const HttpRequestHandle handle = SendRecorded(HttpRequest::Get("https://svc.test/a"));
    EXPECT_TRUE(client->Abort(handle));
    EXPECT_TRUE(results.empty()); // not inside Abort
    // The transport is told at once, inside Abort, while the completion waits for the next Poll.
    EXPECT_EQ(scripted->Cancelled(), 1u);
    // Five frames go past frame 3, where the scripted reply would have been due, so a late "a"
    // would be counted.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, HttpError::Aborted);
    EXPECT_EQ(frames[0], 1);
    // The handle of a request that has ended, and one that never belonged to a request, are both
    // turned down without effect.
    EXPECT_FALSE(client->Abort(handle));
    EXPECT_FALSE(client->Abort(HttpRequestHandle{}));
}

TEST_F(ScriptedHttp, AbortFromACompletionReplacesAnUndeliveredResult) {
    scripted->ScriptGet("https://svc.test/a", ScriptedReply::Ok("a"));
    HttpRequestHandle second;
    // The handle is captured by reference and filled in on the next line. That works because
    // completions run only inside Poll, when it is already set.
    client->Send(HttpRequest::Get("https://svc.test/a"), [&](const HttpResponse&) { client->Abort(second); });
    second = SendRecorded(HttpRequest::Get("https://svc.test/a"));
    // Both replies are due in this frame. The first completion aborts the second request before
    // its result is handed out, so the finished "a" is replaced by Aborted.
    Frame();
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, HttpError::Aborted);
}

TEST_F(ScriptedHttp, UnreachableNetworkFailsWithoutSending) {
    scripted->ScriptGet("https://svc.test/a", ScriptedReply::Ok("a"));
    client->SetReachable(false);
    SendRecorded(HttpRequest::Get("https://svc.test/a"));
    // Send does not report the failure itself; even a request that never leaves ends through Poll.
    EXPECT_TRUE(results.empty());
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, HttpError::ConnectFailed);
    EXPECT_EQ(results[0].status, 0);
    // The transport never saw the request, although a reply was scripted for it.
    EXPECT_TRUE(scripted->Requests().empty());
    EXPECT_TRUE(log.Contains("not reachable"));
}

TEST_F(ScriptedHttp, ThrowingCompletionDoesNotLoseOrRepeatOthers) {
    scripted->ScriptGet("https://svc.test/a", ScriptedReply::Ok("a"));
    client->Send(HttpRequest::Get("https://svc.test/a"),
                 [](const HttpResponse&) { throw std::runtime_error("boom"); });
    SendRecorded(HttpRequest::Get("https://svc.test/a"));
    clock.Advance(kFrame);
    // The exception passes out of Poll to the caller, since no guard is set here.
    EXPECT_THROW(client->Poll(), std::runtime_error);
    // These polls must leave exactly one result for the second request. Running the first
    // completion again would throw here and fail the test.
    client->Poll();
    client->Poll();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ScriptedHttp, GuardWrapsEveryCompletion) {
    scripted->ScriptGet("https://svc.test/a", ScriptedReply::Ok("a"));
    int guarded = 0;
    // The guard is handed the completion as a callable and has to run it itself. Here it swallows
    // the exception, so Poll returns normally and the second completion runs in the same frame.
    client->SetGuard([&](const std::function<void()>& run) {
        ++guarded;
        try {
            run();
        } catch (const std::exception&) {
        }
    });
    client->Send(HttpRequest::Get("https://svc.test/a"),
                 [](const HttpResponse&) { throw std::runtime_error("boom"); });
    SendRecorded(HttpRequest::Get("https://svc.test/a"));
    Frame();
    EXPECT_EQ(guarded, 2);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ScriptedHttp, StateIsFilledWhenTheRequestEnds) {
    scripted->ScriptGet("https://svc.test/a", Delayed(ScriptedReply::Status(503, "busy"), 1, 0));
    // Start takes no completion; the caller keeps the returned state and looks at done. One extra
    // delay frame puts the end in frame 2, so it is still false after the first.
    const auto state = client->Start(HttpRequest::Get("https://svc.test/a"));
    Frame();
    EXPECT_FALSE(state->done);
    Frame();
    EXPECT_TRUE(state->done);
    EXPECT_EQ(state->error, HttpError::HttpStatus);
    EXPECT_EQ(state->status, 503);
    EXPECT_EQ(state->body, "busy");
}

TEST_F(ScriptedHttp, RequestShapeReachesTheTransport) {
    HttpRequest post = HttpRequest::PostForm("https://svc.test/api/", {{"params", "eyJ+/="}, {"a b", "c&d"}});
    post.noCache = true;
    // A null completion is allowed when the caller does not need the result.
    client->Send(post, nullptr);
    // The transport has the request as soon as Send returns, before a Poll.
    ASSERT_EQ(scripted->Requests().size(), 1u);
    const HttpRequest& sent = scripted->Requests()[0];
    EXPECT_EQ(sent.method, HttpMethod::Post);
    // In the values "+", "/" and "=" become %2B, %2F and %3D and "&" becomes %26, while the space
    // in the name turns into "+". Only the separators between fields stay bare.
    EXPECT_EQ(sent.body, "params=eyJ%2B%2F%3D&a+b=c%26d");
    auto has = [&](const std::string& name, const std::string& value) {
        for (const auto& h : sent.headers) {
            if (h.first == name && h.second == value) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("Content-Type", "application/x-www-form-urlencoded"));
    EXPECT_TRUE(has("Cache-Control", "no-cache"));
    Frame(); // a completion-less request still ends quietly
    EXPECT_EQ(client->PendingCount(), 0u);
}

TEST(UrlEncode, FormEncodingTable) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Letters, digits and the four signs "*-._" pass through and a space becomes "+". Other bytes
    // turn into "%" and two upper-case hex digits, "~" included, so this is form encoding and not
    // general URL escaping. UTF-8 text is encoded byte by byte: one Korean letter gives three
    // groups.
    const std::vector<Case> cases = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"*-._", "*-._"},
        {"a b", "a+b"},
        {"~!'()", "%7E%21%27%28%29"},
        {"+/=", "%2B%2F%3D"},
        {"&=?#%", "%26%3D%3F%23%25"},
        {"\xED\x95\x9C", "%ED%95%9C"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
    }
    // No fields give an empty body, but a field with an empty name or value still keeps its "=".
    EXPECT_EQ(EncodeForm({}), "");
    EXPECT_EQ(EncodeForm({{"k", ""}, {"", "v"}}), "k=&=v");
}

} // namespace
} // namespace vesk
