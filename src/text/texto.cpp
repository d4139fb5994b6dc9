// Field helpers of the remittance writers, with the accent table the ERP has always used.
#include "text/texto.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "text/cp1252.hpp"

namespace quelvora::texto {
namespace {

// One accent-table entry: the code point and the character that replaces it.
struct Acento {
    char32_t de;
    char32_t para;
};

// The accent table. Ü, ü, ×, ð and everything not listed pass unchanged.
constexpr Acento kAcentos[] = {
    {34, ' '},     {39, ' '},     {0xA3, ' '},   {0xA4, ' '},   {0xA9, ' '},   {0xAC, ' '},   {0xB1, ' '},
    {0xB6, ' '},   {0xBC, ' '},   {0xBD, ' '},   {0xBE, ' '},   {0xBF, ' '},   {0xDE, ' '},   {0xF7, ' '},
    {0xFE, ' '},   {8221, ' '},   {8224, ' '},   {8225, ' '},                                                // blanks
    {0xC0, 'A'},   {0xC1, 'A'},   {0xC2, 'A'},   {0xC3, 'A'},   {0xC4, 'A'},   {0xC5, 'A'},   {0xC6, 'A'},
    {0xE0, 'a'},   {0xE1, 'a'},   {0xE2, 'a'},   {0xE3, 'a'},   {0xE4, 'a'},   {0xE5, 'a'},   {0xE6, 'a'},
    {0xA6, 'a'},   {0xAA, 'a'},                                                                            // a
    {0xC7, 'C'},   {0xE7, 'c'},   {0xA2, 'c'},                                                             // c
    {0xC8, 'E'},   {0xC9, 'E'},   {0xCA, 'E'},   {0xCB, 'E'},                                              // E
    {0xE8, 'e'},   {0xE9, 'e'},   {0xEA, 'e'},   {0xEB, 'e'},                                              // e
    {0xCC, 'I'},   {0xCD, 'I'},   {0xCE, 'I'},   {0xCF, 'I'},   {0xA1, 'I'},                               // I
    {0xEC, 'i'},   {0xED, 'i'},   {0xEE, 'i'},   {0xEF, 'i'},                                              // i
    {0xD0, 'D'},   {0xD1, 'N'},   {0xF1, 'n'},                                                             // D N n
    {0xD2, 'O'},   {0xD3, 'O'},   {0xD4, 'O'},   {0xD5, 'O'},   {0xD6, 'O'},   {0xD8, 'O'},                // O
    {0xF2, 'o'},   {0xF3, 'o'},   {0xF4, 'o'},   {0xF5, 'o'},   {0xF6, 'o'},   {0xF8, 'o'},   {0xA7, 'o'},
    {0xB0, 'o'},   {0xBA, 'o'},                                                                            // o
    {0xD9, 'U'},   {0xDA, 'U'},   {0xDB, 'U'},   {0xF9, 'u'},   {0xFA, 'u'},   {0xFB, 'u'},   {0xB5, 'u'}, // U u
    {0xDD, 'Y'},   {376, 'Y'},    {0xFD, 'y'},   {0xFF, 'y'},   {0xA5, 'y'},                               // Y y
    {0xDF, 'b'},   {0xB2, '2'},   {0xB3, '3'},   {338, 'R'},    {339, 'S'},    {352, 'S'},    {381, 'Z'},
    {382, 'z'},    {402, 'f'},
};

// Applies `f` per code point and re-encodes the result; a malformed byte reaches `f` as U+FFFD
// and, when `f` keeps it, is written as three bytes, so the output can exceed the reserve.
template <typename F>
std::string mapeia(std::string_view texto, F&& f) {
    std::string out;
    out.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const auto b = static_cast<unsigned char>(texto[i]);
        char32_t c;
        if (b < 0x80) {  // a plain character, not decoded
            c = f(char32_t{b});
            ++i;
        } else {
            c = f(proximoCodigo(texto, i));
        }
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else acrescentaUtf8(out, c);
    }
    return out;
}

// The table as a direct lookup for the first 0x180 code points.
struct TabelaAcentos {
    // Identity for every code point below 0x180, then overwritten by the table; entries at or
    // above 0x180 (such as 8221 and 402) stay for the linear search in removeAcento.
    std::array<char32_t, 0x180> para{};
    constexpr TabelaAcentos() {
        for (char32_t c = 0; c < para.size(); ++c) para[c] = c;
        for (const auto& a : kAcentos)
            if (a.de < para.size()) para[a.de] = a.para;
    }
};
constexpr TabelaAcentos kTabelaAcentos;

}  // namespace

// A text has no more characters than bytes, so one no longer than `n` bytes is returned whole.
std::string_view Primeiros(std::string_view s, std::size_t n) {
    if (s.size() <= n) return s;  // no more bytes than characters wanted: all of it
    std::size_t i = 0, k = 0;
    while (k < n && static_cast<unsigned char>(s[i]) < 0x80) ++i, ++k;  // ASCII: one byte each (s has more than n)
    // Each call consumes one whole sequence, so the cut never splits a character: the example ends
    // at i = 4, giving "Joã".
    for (; k < n && i < s.size(); ++k) proximoCodigo(s, i);
    return s.substr(0, i);
}

char32_t removeAcento(char32_t c) {
    if (c < kTabelaAcentos.para.size()) return kTabelaAcentos.para[c];
    for (const auto& a : kAcentos)
        if (a.de == c) return a.para;
    return c;
}

// Width is counted in characters: "  12 " as 'N' of 5 gives "00012", and "João" as 'A' of 6 gives
// "João  ".
std::string FormataCampo(std::string_view Dado, char tipoDado, int qtdPosicoes, bool cortar) {
    std::string s(Apara(Dado));
    // A negative width counts as zero, so with `cortar` the field becomes empty.
    const auto n = static_cast<std::size_t>(qtdPosicoes < 0 ? 0 : qtdPosicoes);
    const std::size_t len = comprimento(s);
    if (len < n) {
        if (tipoDado == 'A') s.append(n - len, ' ');
        if (tipoDado == 'N') s.insert(0, n - len, '0');
    }
    if (cortar) s.resize(Primeiros(s, n).size());
    return s;
}

// When the text already has QUANT characters or more it is returned unchanged; "45" with 5 gives
// "00045".
std::string RetZero(std::string_view ZEROS, int QUANT) {
    const auto len = static_cast<int>(comprimento(ZEROS));
    std::string s;
    if (len < QUANT) s.assign(static_cast<std::size_t>(QUANT - len), '0');
    s.append(ZEROS);
    return s;
}

std::string RetSpace(std::string_view SPACE, int QUANT) {
    const auto len = static_cast<int>(comprimento(SPACE));
    std::string s(SPACE);
    if (len < QUANT) s.append(static_cast<std::size_t>(QUANT - len), ' ');
    return s;
}

std::string Espacos(int N) { return N <= 0 ? std::string() : std::string(static_cast<std::size_t>(N), ' '); }

// The quote marks 34 and 39 are in the table, so they become blanks here too.
std::string RemoveAcentos(std::string_view texto) { return mapeia(texto, removeAcento); }

std::string SomenteNumeros(std::string_view texto) {
    std::string out;
    for (const char c : texto)
        if (c >= '0' && c <= '9') out.push_back(c);
    return out;
}

double ArredondaValor(double valor, int casas) {
    const double escala = std::pow(10.0, casas);
    // 0.125 with two places scales to exactly 12.5, which rounds to 12 and gives 0.12.
    return std::nearbyint(valor * escala) / escala;  // default rounding mode: ties to even
}

std::string SubstituiTexto(std::string_view texto, std::string_view antigo, std::string_view novo) {
    // An empty pattern would match at every position without advancing `de`, so the text is
    // returned as is.
    if (antigo.empty()) return std::string(texto);
    std::string out;
    out.reserve(texto.size());
    std::size_t de = 0;
    // Searching from the end of the last match keeps matches from overlapping: "aaa" with "aa" ->
    // "b" gives "ba".
    for (std::size_t p = texto.find(antigo); p != std::string_view::npos; p = texto.find(antigo, de)) {
        out.append(texto.substr(de, p - de)).append(novo);
        de = p + antigo.size();
    }
    out.append(texto.substr(de));
    return out;
}

// CR and LF are dropped anywhere in the text, not only at its end; "a;;b\r\n" with ';' gives "a",
// "" and "b", while ";" gives two empty pieces.
std::vector<std::string> SeparaCampos(std::string_view texto, char separador) {
    std::string limpo;
    for (const char c : texto)
        if (c != '\r' && c != '\n') limpo.push_back(c);
    std::vector<std::string> pedacos;
    if (limpo.empty()) return pedacos;
    std::size_t de = 0;
    for (std::size_t p = limpo.find(separador); p != std::string::npos; p = limpo.find(separador, de)) {
        pedacos.push_back(limpo.substr(de, p - de));
        de = p + 1;
    }
    pedacos.push_back(limpo.substr(de));
    return pedacos;
}

std::string EscapaControles(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (const char ch : texto) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes 0x80 and above pass untouched, so UTF-8 sequences stay intact; only C0 bytes and
        // DEL are escaped, a line feed showing as \x0A.
        if (b >= 0x20 && b != 0x7F) {
            out.push_back(ch);
            continue;
        }
        constexpr char kHex[] = "0123456789ABCDEF";
        out += "\\x";
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    }
    return out;
}

std::string MaiusculasAscii(std::string_view texto) {
    std::string out(texto);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

// Characters the table does not map are not upper-cased, so "Müller" gives "MüLLER", while "ç"
// becomes "C".
std::string TextoBanco(std::string_view texto) {
    return mapeia(texto, [](char32_t c) { return maiusculaAscii(removeAcento(c)); });
}

}  // namespace quelvora::texto
