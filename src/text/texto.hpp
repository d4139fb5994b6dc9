// The field helpers every remittance writer shares: trimming, padding and cutting to a width, the
// accent table, digit filters, rounding, replace-all and split. Texts are UTF-8 and widths count
// characters, which is also the byte count once the text is written in Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelvora::texto {

// `Dado` trimmed; kind 'A' appends spaces up to `qtdPosicoes`, 'N' prepends zeros, any other kind
// pads nothing; with `cortar` only the first `qtdPosicoes` characters are kept.
[[nodiscard]] std::string FormataCampo(std::string_view Dado, char tipoDado, int qtdPosicoes, bool cortar);
// Zeros prepended up to `QUANT`; neither trimmed nor cut.
[[nodiscard]] std::string RetZero(std::string_view ZEROS, int QUANT);
// Spaces appended up to `QUANT`; neither trimmed nor cut.
[[nodiscard]] std::string RetSpace(std::string_view SPACE, int QUANT);
// N spaces (none when N <= 0).
[[nodiscard]] std::string Espacos(int N);
// Each character mapped by the accent table; every other character kept.
[[nodiscard]] std::string RemoveAcentos(std::string_view texto);
// The digits 0-9 of the text, in order.
[[nodiscard]] std::string SomenteNumeros(std::string_view texto);
// value x 10^N rounded to the nearest integer (ties to even), divided by 10^N.
[[nodiscard]] double ArredondaValor(double valor, int casas);
// Every occurrence of `antigo` replaced, left to right, never rescanning inserted text.
[[nodiscard]] std::string SubstituiTexto(std::string_view texto, std::string_view antigo, std::string_view novo);
// CR and LF removed, then split at every separator; empty pieces kept; an empty text gives none.
[[nodiscard]] std::vector<std::string> SeparaCampos(std::string_view texto, char separador);

// Only the ASCII letters a-z change case.
[[nodiscard]] std::string MaiusculasAscii(std::string_view texto);
// Names and addresses as the banks take them: accents mapped, then upper-cased, so that "João"
// becomes "JOAO" (upper-casing before the mapping alone would leave "JOaO").
[[nodiscard]] std::string TextoBanco(std::string_view texto);
// The first `n` characters of a text (all of it when shorter).
[[nodiscard]] std::string_view Primeiros(std::string_view texto, std::size_t n);
// Leading and trailing blanks and control characters removed.
[[nodiscard]] inline std::string_view Apara(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

// A character a record must not carry as it stands: C0 controls, DEL and the C1 controls.
[[nodiscard]] constexpr bool controle(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }
// The text with every control byte (below 0x20, and 0x7F) shown as \xNN, so that bytes read from a
// file can be shown in a message without breaking it.
[[nodiscard]] std::string EscapaControles(std::string_view texto);

// One character of the accent table; characters not in it come back unchanged.
[[nodiscard]] char32_t removeAcento(char32_t c);
// The accent table's rule for ASCII: the two quote marks become blanks.
[[nodiscard]] constexpr char32_t removeAcentoAscii(char32_t c) { return (c == '"' || c == '\'') ? U' ' : c; }
[[nodiscard]] constexpr char32_t maiusculaAscii(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

}  // namespace quelvora::texto
