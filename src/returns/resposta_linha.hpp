// Small helpers shared by the demo's bank answers: fixed-width lines cut and filled by 1-based
// positions, as the banks' manuals number them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "quelvora/dataset.hpp"

namespace quelvora::retornos::linha {

inline std::string ddmmaa(const Data& d) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d%02d%02d", d.dia, d.mes, d.ano % 100);
    return b;
}

// The record's sequence number, six digits.
inline std::string seq(std::size_t n) {
    char b[8];
    std::snprintf(b, sizeof b, "%06zu", n);
    return b;
}

// Characters of a line at a 1-based position, padded with blanks when the line is shorter.
// Positions and lengths come as the answer formats hold them (int or size_t).
template <class P, class L>
std::string trecho(const std::string& l, P pos, L len) {
    const auto p = static_cast<std::size_t>(pos) - 1;
    std::string t = p < l.size() ? l.substr(p, static_cast<std::size_t>(len)) : std::string();
    t.resize(static_cast<std::size_t>(len), ' ');
    return t;
}

template <class P>
void poe(std::string& l, P pos, const std::string& texto) {
    l.replace(static_cast<std::size_t>(pos) - 1, texto.size(), texto);
}

// The CNAB 400 return header every answer starts with: the company and the bank as the remittance's
// header names them, the movement date and record number 1.
inline std::string cabecalhoRetorno400(const std::vector<std::string>& remessa, const Data& movimento) {
    const std::string header = remessa.empty() ? std::string() : remessa.front();
    std::string h(400, ' ');
    poe(h, 1, "02RETORNO01COBRANCA");
    poe(h, 27, trecho(header, 27, 50));  // company code and name
    poe(h, 77, trecho(header, 77, 18));  // bank
    poe(h, 95, ddmmaa(movimento));
    poe(h, 395, seq(1));
    return h;
}

}  // namespace quelvora::retornos::linha
