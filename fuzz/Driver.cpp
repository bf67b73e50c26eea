// A stand-in for libFuzzer's main in the normal test build: every file of the target's seed corpus,
// then random inputs and mutations of the seeds with a fixed seed, for a few seconds. A crash or a
// sanitizer report ends the run, as it would under libFuzzer; the input is saved for replay.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> ReadCorpus(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

// One of a few byte-level changes, like libFuzzer's simplest mutators.
Bytes Mutate(Bytes b, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < changes; ++i) {
        switch (rng() % 6) {
        case 0: // flip a bit
            if (!b.empty()) {
                b[pick(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
            }
            break;
        case 1: // set a byte to a value that matters to text formats
            if (!b.empty()) {
                static const uint8_t special[] = {'"', '\\', '{',  '}', '[',  ']',
                                                  ',', ':',  '\n', 0,   0xFF, '0'};
                b[pick(b.size())] = special[rng() % sizeof special];
            }
            break;
        case 2: // insert random bytes
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), 1 + rng() % 8,
                     static_cast<uint8_t>(rng()));
            break;
        case 3: // erase a run
            if (!b.empty()) {
                const size_t at = pick(b.size());
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + 1 + rng() % 16)));
            }
            break;
        case 4: // copy a run elsewhere
            if (b.size() > 2 && b.size() < (1u << 20)) {
                const size_t from = pick(b.size());
                const size_t len = std::min(b.size() - from, size_t{1} + rng() % 32);
                Bytes run(b.begin() + static_cast<std::ptrdiff_t>(from),
                          b.begin() + static_cast<std::ptrdiff_t>(from + len));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), run.begin(), run.end());
            }
            break;
        default: // cut the tail
            b.resize(pick(b.size() + 1));
            break;
        }
    }
    return b;
}

std::filesystem::path g_crashFile;

void Run(const Bytes& input) {
    // Saved first, so a crash leaves the input behind (overwritten by the next one).
    if (!g_crashFile.empty()) {
        std::ofstream(g_crashFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

// fuzz_X CORPUS_DIR [SECONDS] [LAST_INPUT_FILE]
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [SECONDS] [LAST_INPUT_FILE]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    if (argc > 3) {
        g_crashFile = argv[3];
    }
    const std::vector<Bytes> corpus = ReadCorpus(argv[1]);
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed files in %s\n", argv[1]);
        return 2;
    }
    for (const Bytes& seed : corpus) {
        Run(seed);
    }
    std::mt19937 rng(20261227);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t runs = corpus.size();
    while (std::chrono::steady_clock::now() < end) {
        if (rng() % 8 == 0) {
            Bytes random(rng() % 256);
            std::generate(random.begin(), random.end(), [&] { return static_cast<uint8_t>(rng()); });
            Run(random);
        } else {
            Run(Mutate(corpus[rng() % corpus.size()], rng));
        }
        ++runs;
    }
    std::printf("%zu inputs (%zu seeds), no crash\n", runs, corpus.size());
    return 0;
}
