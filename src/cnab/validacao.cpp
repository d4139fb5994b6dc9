// A remittance checked line by line before it goes to the bank: every record of its layout's
// length and ending in CR LF, bytes Windows-1252 defines, records in an order the layout allows,
// consecutive line numbers, trailers whose counts and sums equal the details', and every field in
// its picture (digits, dates, CPF/CNPJ and nosso número check digits). Only counters are kept,
// never the lines.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "cnab/inspecao.hpp"

namespace quelvora::cnab::inspecao {
namespace {

// An empty field is not all digits, so a blank field is never read as a number.
bool soDigitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The field's digits as a number; nothing when it has more significant digits than a number holds
// (such fields are neither counters nor sums).
std::optional<std::int64_t> valor(std::string_view s) {
    while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
    // Leading zeros are dropped, but one digit always stays ("000" gives "0"). More than 18
    // significant digits are refused, which keeps the value within int64. Example:
    // "0000000000000012345" reads as 12345.
    if (s.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    // The caller has already checked that every character is a digit.
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

std::string_view campo(std::string_view linha, const CampoDescrito& c) {
    // pos counts from 1. A pos of 0 wraps the unsigned subtraction and, like a pos past the line's
    // end, gives an empty view. substr cuts len at the line's end: pos 396, len 6 on a 400-byte
    // line gives 5 bytes.
    return c.pos - 1u < linha.size() ? linha.substr(c.pos - 1u, c.len) : std::string_view{};
}

std::string_view nomePapel(Papel p) {
    switch (p) {
        case Papel::Header: return "header";
        case Papel::HeaderLote: return "header de lote";
        case Papel::Detalhe: return "detalhe";
        case Papel::Complemento: return "registro complementar";
        case Papel::TrailerLote: return "trailer de lote";
        case Papel::Trailer: return "trailer";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Trailer fields that count the titles or sum their values, by the names the tables give them.
bool contaTitulos(std::string_view nome) { return nome == "QTD_TITULOS" || nome == "QUANTIDADE_TITULOS"; }
bool somaTitulos(std::string_view nome) {
    return nome == "VALOR_TOTAL" || nome == "total dos títulos" || nome == "valor total";
}

}  // namespace

// Every problem raises the count before it goes to m_relata. Position 0, length 0 and an empty
// field name mean the whole line.
void Validador::relata(long linha, std::uint16_t pos, std::uint16_t len, std::string campo, std::string texto) {
    ++m_problemas;
    m_relata(Problema{linha, pos, len, std::move(campo), std::move(texto)});
}

void Validador::linha(std::string_view bytes, bool crlf) {
    // Lines are numbered from 1. A line after the file trailer is reported and then still
    // inspected in full.
    const long n = ++m_linhas;
    if (!crlf) relata(n, 0, 0, {}, "a linha não termina em CR LF");
    if (m_fimVisto) relata(n, 0, 0, {}, "registro depois do trailer do arquivo");
    RegistroLido& r = m_registro;
    inspeciona(m_layout, bytes, n, r, false);
    for (const std::string& d : r.defeitos) relata(n, 0, 0, {}, d);
    // An unknown record skips the order and count checks and does not become the previous record,
    // so the next line is judged against the last known one.
    if (r.forma == nullptr) {
        relata(n, 0, 0, {}, "registro que o layout " + m_layout.nome() + " não conhece");
        return;
    }
    for (const CampoLido& c : r.campos)
        if (!c.defeito.empty()) relata(n, c.campo->pos, c.campo->len, c.campo->nome, c.defeito);
    ordem(*r.forma, n);
    contagens(r, bytes);
}

void Validador::ordem(const FormaDescrita& f, long n) {
    const Papel p = f.papel;
    const bool lote = m_layout.cnab240();
    auto fora = [&](std::string_view depois) {
        relata(n, 0, 0, {}, std::string(nomePapel(p)) + " (" + f.nome + ") fora de ordem: " + std::string(depois));
    };
    // A first line that is not the header is reported but still recorded as the previous record.
    if (!m_temAnterior) {
        if (p != Papel::Header) fora("o arquivo deve começar pelo header");
    } else {
        const Papel a = m_anterior;
        switch (p) {
            case Papel::Header: fora("o header é a primeira linha"); break;
            case Papel::HeaderLote:
                if (a != Papel::Header && a != Papel::TrailerLote) fora("depois de " + std::string(nomePapel(a)));
                break;
            case Papel::Detalhe:
                // In CNAB 240, a detail right after the header or a trailer de lote lies outside
                // any batch. Without batches, only a detail after a trailer de lote is refused.
                if (lote ? (a == Papel::Header || a == Papel::TrailerLote) : a == Papel::TrailerLote)
                    fora("depois de " + std::string(nomePapel(a)));
                break;
            case Papel::Complemento:
                if (a != Papel::Detalhe && a != Papel::Complemento) fora("sem detalhe antes");
                break;
            case Papel::TrailerLote:
                if (a == Papel::Header || a == Papel::TrailerLote) fora("depois de " + std::string(nomePapel(a)));
                break;
            case Papel::Trailer:
                // Without batches, the file trailer may follow any record.
                if (lote && a != Papel::TrailerLote) fora("o lote não foi fechado");
                break;
        }
    }
    // A misplaced record also becomes the previous one, so the next line is judged against it.
    m_anterior = p;
    m_temAnterior = true;
    if (p == Papel::Trailer) m_fimVisto = true;
}

void Validador::contagens(const RegistroLido& r, std::string_view bytes) {
    const FormaDescrita& f = *r.forma;
    const bool lote = m_layout.cnab240();
    // A header de lote restarts the batch counters and counts as the batch's first record.
    // Example: header de lote, three details, trailer de lote: the details are numbered 1 to 3,
    // and the trailer de lote sees 5 records.
    if (f.papel == Papel::HeaderLote) {
        ++m_lotes;
        m_registrosLote = 0;
        m_sequencialLote = 0;
    }
    ++m_registrosLote;
    if (f.papel == Papel::Detalhe || f.papel == Papel::Complemento) ++m_sequencialLote;
    // Complements count in the batch sequence but not as titles.
    if (f.papel == Papel::Detalhe) ++m_detalhes;
    const bool detalhe = f.papel == Papel::Detalhe, trailer = f.papel == Papel::Trailer;
    for (const CampoLido& c : r.campos) {
        const CampoDescrito& d = *c.campo;
        // Only the fields that count or sum are read as numbers.
        const bool conta = d.sentido == Sentido::Sequencial || d.sentido == Sentido::Quantidade ||
                           (detalhe && d.nome == "VALOR") || (trailer && (contaTitulos(d.nome) || somaTitulos(d.nome)));
        if (!conta) continue;
        const std::string_view v = campo(bytes, d);
        // A field with a reported defect or a non-digit is left out of the counts and is not
        // reported again.
        if (!soDigitos(v) || !c.defeito.empty()) continue;
        const std::optional<std::int64_t> lido = valor(v);
        if (!lido) continue;
        const std::int64_t x = *lido;
        // On overflow the sum stays at INT64_MAX, so the trailer's total cannot match and is
        // reported.
        if (detalhe && d.nome == "VALOR" && __builtin_add_overflow(m_soma, x, &m_soma))
            m_soma = INT64_MAX;
        if (d.sentido == Sentido::Sequencial) {
            const long esperado = lote ? m_sequencialLote : r.linha;
            if (x != esperado && x != esperado % 100000)
                relata(r.linha, d.pos, d.len, d.nome,
                       "número " + std::to_string(x) + " onde se esperava " + std::to_string(esperado));
        } else if (d.sentido == Sentido::Quantidade) {
            const long esperado = f.papel == Papel::TrailerLote ? m_registrosLote : r.linha;
            if (x != esperado)
                relata(r.linha, d.pos, d.len, d.nome,
                       "conta " + std::to_string(x) + " registros, o " + (f.papel == Papel::TrailerLote ? "lote" : "arquivo") +
                           " tem " + std::to_string(esperado));
        } else if (f.papel == Papel::Trailer && contaTitulos(d.nome) && x != m_detalhes) {
            relata(r.linha, d.pos, d.len, d.nome,
                   "conta " + std::to_string(x) + " títulos, o arquivo tem " + std::to_string(m_detalhes));
        } else if (f.papel == Papel::Trailer && somaTitulos(d.nome) && x != m_soma) {
            relata(r.linha, d.pos, d.len, d.nome,
                   "soma " + std::to_string(x) + " centavos, os detalhes somam " + std::to_string(m_soma));
        }
    }
}

void Validador::conclui() {
    // An empty file gets only this report; the trailer and batch checks are skipped.
    if (m_linhas == 0) {
        relata(0, 0, 0, {}, "arquivo vazio");
        return;
    }
    if (!m_fimVisto) relata(m_linhas, 0, 0, {}, "o arquivo não termina pelo trailer");
    // m_lotes counts the header de lote records seen.
    if (m_layout.cnab240() && m_lotes == 0) relata(0, 0, 0, {}, "o arquivo não tem lote");
}

}  // namespace quelvora::cnab::inspecao
