// Progress of long work on standard error, only when it is a terminal.
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "leitura.hpp"

namespace quelvora::ferramenta {

// Returns an empty function when standard error is not a terminal, so redirected output gets no
// progress lines. The shared time point starts at the clock's epoch, so the first report over the
// threshold always prints.
std::function<void(const ProgressBar&)> progressoTerminal(const char* rotulo) {
    if (::isatty(STDERR_FILENO) == 0) return {};
    auto ultimo = std::make_shared<std::chrono::steady_clock::time_point>();
    return [rotulo, ultimo](const ProgressBar& p) {
        if (p.Max <= kLinhasParaProgresso) return;
        const auto agora = std::chrono::steady_clock::now();
        const bool fim = p.Position >= p.Max;
        // Reports print at most every 200 ms, except the final one (Position reaching Max), which
        // always prints and ends the line.
        if (!fim && agora - *ultimo < std::chrono::milliseconds(200)) return;
        *ultimo = agora;
        std::fprintf(stderr, "\r%s: linha %d de %d (%d%%)%s", rotulo, p.Position, p.Max,
                     static_cast<int>(100.0 * p.Position / p.Max), fim ? "\n" : "");
        std::fflush(stderr);
    };
}

}  // namespace quelvora::ferramenta
