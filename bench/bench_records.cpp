// Encode and decode of the two saved records (the data record and the quest record), from the
// reference texts in tests/fixtures/records/. The schema is read from the stream itself.

#include "platform/save/Base64.h"
#include "platform/save/Records.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One fixture in each form the benchmarks need: text, raw bytes, schema and decoded value. A
// non-empty error is the benchmarks' sign to skip.
struct Loaded {
    vesk::RecordSchema schema;
    vesk::RecordValue value;
    std::vector<uint8_t> bytes;
    std::string text;
    std::string error;
};

Loaded Load(const std::string& name) {
    Loaded out;
    const auto path =
        std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "records" / (name + ".b64");
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    out.text = ss.str();
    // Strips line ends left by the file, LF or CRLF alike: "QUI=\r\n" becomes "QUI=". The trimmed
    // text is also what the text decode benchmark reads.
    while (!out.text.empty() && (out.text.back() == '\n' || out.text.back() == '\r')) {
        out.text.pop_back();
    }
    auto bytes = vesk::Base64::Decode(out.text);
    if (!bytes) {
        out.error = "cannot read " + path.string();
        return out;
    }
    out.bytes = *bytes;
    // The schema has to come first, because DecodeRecord needs it to read the same bytes.
    auto schema = vesk::InspectRecord(out.bytes, &out.error);
    if (!schema) {
        return out;
    }
    out.schema = *schema;
    auto value = vesk::DecodeRecord(out.schema, out.bytes, &out.error);
    if (value) {
        out.value = *value;
    }
    return out;
}

// Function-local statics load both files on the first call, whichever index is asked for, and keep
// them until the program ends. File reading thus stays outside the timed loops, and the returned
// reference remains valid.
const Loaded& Fixture(int which) {
    static const Loaded data = Load("midgame-Data");
    static const Loaded quest = Load("midgame-VeskData");
    // Index 0 picks the data record; any other value picks the quest record.
    return which == 0 ? data : quest;
}

void BM_RecordEncode(benchmark::State& state) {
    const Loaded& f = Fixture(static_cast<int>(state.range(0)));
    // Checked before the loop, so a fixture that failed to load is reported as an error and no
    // timing is taken from half-filled data.
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto bytes = vesk::EncodeRecord(f.schema, f.value);
        benchmark::DoNotOptimize(bytes);
    }
    // The size is that of the stored fixture, not of the bytes just encoded.
    state.SetLabel(f.schema.className + ", " + std::to_string(f.bytes.size()) + " bytes");
}

void BM_RecordDecode(benchmark::State& state) {
    const Loaded& f = Fixture(static_cast<int>(state.range(0)));
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        // Unlike Load, the timed call passes no error pointer.
        auto value = vesk::DecodeRecord(f.schema, f.bytes);
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(f.schema.className + ", " + std::to_string(f.bytes.size()) + " bytes");
}

// The stored text form, as the game saves and loads it (Base64 included).
void BM_RecordTextEncode(benchmark::State& state) {
    const Loaded& f = Fixture(static_cast<int>(state.range(0)));
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto text = vesk::EncodeRecordText(f.schema, f.value);
        // Marks the result as used, so the optimizer cannot drop the encoding.
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(f.schema.className);
}

void BM_RecordTextDecode(benchmark::State& state) {
    const Loaded& f = Fixture(static_cast<int>(state.range(0)));
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        // Starts from the trimmed text, so each pass includes the Base64 step that BM_RecordDecode
        // leaves out.
        auto value = vesk::DecodeRecordText(f.schema, f.text);
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(f.schema.className);
}

} // namespace

// Each benchmark runs twice; the argument arrives as state.range(0) and picks the fixture.
BENCHMARK(BM_RecordEncode)->Arg(0)->Arg(1);
BENCHMARK(BM_RecordDecode)->Arg(0)->Arg(1);
BENCHMARK(BM_RecordTextEncode)->Arg(0)->Arg(1);
BENCHMARK(BM_RecordTextDecode)->Arg(0)->Arg(1);
