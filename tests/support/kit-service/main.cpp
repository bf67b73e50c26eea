// kit-service: the loopback anti-addiction service for playthroughs.
//
//   kit-service --cert PEM --key PEM [--ca PEM] [--minor-restrict N] [--settings-out FILE]
//               [--port-file FILE] [--lifetime SECONDS] [-- COMMAND ARGS...]
//
// Serves https on 127.0.0.1 at a port the system picks. --settings-out writes the kit's settings
// file ("AntiAddictionKit.json") pointing at it, with --ca as the authority to trust. With a
// command, runs it (no shell) while serving and exits with its status; without one, serves until
// the lifetime (default 120 s, at most 600) is over or it is stopped.
#include "support/kit-service/KitService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) {
    stopRequested = 1;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    vesk::testing::KitService::Options options;
    std::string ca, settingsOut, portFile, codeword = "7F3A9C21D4E85B60A1C7E93F2D5B8E04";
    double lifetime = 120;
    std::vector<char*> command;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kit-service: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--cert")
            options.certFile = next();
        else if (a == "--key")
            options.keyFile = next();
        else if (a == "--ca")
            ca = next();
        else if (a == "--minor-restrict")
            options.minorRestrictType = std::atoi(next().c_str());
        else if (a == "--settings-out")
            settingsOut = next();
        else if (a == "--port-file")
            portFile = next();
        else if (a == "--lifetime")
            lifetime = std::clamp(std::atof(next().c_str()), 1.0, 600.0);
        else if (a == "--") {
            for (++i; i < argc; ++i)
                command.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "kit-service: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    vesk::testing::KitService service(options);
    if (options.certFile.empty() || options.keyFile.empty() || !service.Start()) {
        std::fprintf(stderr, "kit-service: could not start (certificate, key or port)\n");
        return 1;
    }
    std::fprintf(stderr, "kit-service: serving %s\n", service.Url().c_str());
    if (!portFile.empty() && !WriteFile(portFile, std::to_string(service.Port()) + "\n")) {
        std::fprintf(stderr, "kit-service: cannot write %s\n", portFile.c_str());
        return 1;
    }
    if (!settingsOut.empty()) {
        const nlohmann::json settings = {
            {"ServiceUrl", service.Url()}, {"CaFile", ca}, {"Codeword", codeword}};
        if (!WriteFile(settingsOut, settings.dump(2) + "\n")) {
            std::fprintf(stderr, "kit-service: cannot write %s\n", settingsOut.c_str());
            return 1;
        }
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    if (command.empty()) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(lifetime);
        while (!stopRequested && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        service.Stop();
        return 0;
    }
    command.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, command[0], nullptr, nullptr, command.data(), environ) != 0) {
        std::fprintf(stderr, "kit-service: cannot run %s\n", command[0]);
        return 1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    service.Stop();
    std::fprintf(stderr, "kit-service: %zu register, %zu login requests served\n", service.Count("register"),
                 service.Count("login"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
