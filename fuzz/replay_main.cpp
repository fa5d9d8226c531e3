// Runs a fuzz target's inputs once each, without libFuzzer and without the sanitizers, and
// prints how long each took: tells a run that is slow only under the sanitizers (which slow the
// calculation ten times and more) from one that is slow in the program itself.
//   replay_TARGET FILE...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 2;
        }
        const std::string input((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        const auto started = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
        std::printf("%9.3f s  %s\n", seconds.count(), argv[i]);
    }
    return 0;
}
