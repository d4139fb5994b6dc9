// The baselines' reading loop: the file read in blocks of 64 KB, each line handed over without its
// line break (CR LF or LF), a line cut by the end of a block joined with the rest of it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quelvora::bench {

template <class PorLinha>
void linhasEmBlocos(std::FILE* arquivo, PorLinha&& porLinha) {
    std::vector<char> bloco(std::size_t{1} << 16);
    std::string resto;
    auto entrega = [&porLinha](std::string_view l) {
        while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
        porLinha(l);
    };
    for (std::size_t lidos; (lidos = std::fread(bloco.data(), 1, bloco.size(), arquivo)) > 0;) {
        std::string_view b(bloco.data(), lidos);
        for (std::size_t fim; (fim = b.find('\n')) != std::string_view::npos; b.remove_prefix(fim + 1)) {
            if (resto.empty()) {
                entrega(b.substr(0, fim + 1));
            } else {
                resto.append(b.substr(0, fim + 1));
                entrega(resto);
                resto.clear();
            }
        }
        resto.append(b);
    }
    if (!resto.empty()) entrega(resto);
}

}  // namespace quelvora::bench
