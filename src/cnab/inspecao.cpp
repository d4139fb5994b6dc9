// A line read field by field: which record of the layout it is, each field's raw text, its decoded
// value and what breaks its picture; and how a file is recognised from its first lines.
#include "cnab/inspecao.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "cnab/retorno/motivos.hpp"
#include "quelvora/dataset.hpp"
#include "text/cp1252.hpp"
#include "text/digitos.hpp"
#include "text/documentos.hpp"

namespace quelvora::cnab::inspecao {
namespace {

// The five byte values that Windows-1252 leaves without a character.
constexpr bool indefinido(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Built at compile time so that inspeciona can test every byte of a line by indexing, without
// branches: control characters below 0x20, DEL and the five undefined bytes.
constexpr std::array<bool, 256> kRuim = [] {
    std::array<bool, 256> t{};
    for (std::size_t b = 0; b < 256; ++b) t[b] = b < 0x20 || b == 0x7F || indefinido(static_cast<unsigned char>(b));
    return t;
}();

// Empty text is not digits, unlike so(), which holds for empty text.
bool soDigitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool so(std::string_view s, char c) {
    return std::all_of(s.begin(), s.end(), [c](char x) { return x == c; });
}
std::string_view apara(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
// Callers pass only digits of a short fixed width, checked before or taken from fixed positions.
int numero(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

// "1234567" -> "R$ 12.345,67", appended to `out`.
void reais(std::string_view digitos, std::string& out) {
    // Leading zeros are skipped but three digits are always kept, one for the integer part and two
    // for the cents. Example: "0000051" stops at index 4, giving "051", which becomes "R$ 0,51".
    std::size_t i = 0;
    while (i + 3 < digitos.size() && digitos[i] == '0') ++i;
    const std::string_view inteiro = digitos.substr(i, digitos.size() - i - 2);
    out.append("R$ ");
    for (std::size_t k = 0; k < inteiro.size(); ++k) {
        // A dot goes before each group of three counted from the right: the integer part "12345"
        // gets one before k = 2, giving "12.345".
        if (k > 0 && (inteiro.size() - k) % 3 == 0) out.push_back('.');
        out.push_back(inteiro[k]);
    }
    out.push_back(',');
    out.append(digitos.substr(digitos.size() - 2));
}

void doisDigitos(int n, std::string& out) {
    out.push_back(static_cast<char>('0' + n / 10 % 10));
    out.push_back(static_cast<char>('0' + n % 10));
}

// A DDMMAA or DDMMAAAA date as "dd/mm/aaaa", appended to `out`; the defect when it is none.
void data(std::string_view d, bool textos, std::string& out, std::string& defeito) {
    // All zeros, all blanks or empty text means no date, which is not a defect.
    if (so(d, '0') || so(d, ' ')) {
        if (textos) out.append("(sem data)");
        return;
    }
    // Non-digits are left to the numeric-picture check of decodifica and get no defect of their
    // own here.
    if (!soDigitos(d)) return;
    const int dia = numero(d.substr(0, 2)), mes = numero(d.substr(2, 2));
    // A six-digit date takes 2000 plus its two-digit year: "311224" is 31/12/2024.
    const int ano = d.size() == 8 ? numero(d.substr(4, 4)) : 2000 + numero(d.substr(4, 2));
    auto x = Data::de(ano, mes, dia);
    // Example: "20240131" fails as DDMMAAAA (day 20, month 24), and since 2024 >= 1900 it is read
    // as 2024-01-31.
    if (!x && d.size() == 8 && numero(d.substr(0, 4)) >= 1900)  // Sicredi writes AAAAMMDD
        x = Data::de(numero(d.substr(0, 4)), numero(d.substr(4, 2)), numero(d.substr(6, 2)));
    if (!x) {
        defeito = "data impossível";
        return;
    }
    // Without textos, the date is only checked.
    if (!textos) return;
    doisDigitos(x->dia, out);
    out.push_back('/');
    doisDigitos(x->mes, out);
    out.push_back('/');
    // The year is written as two two-digit halves, so 2024 gives "20" and then "24".
    doisDigitos(x->ano / 100, out);
    doisDigitos(x->ano, out);
}

// Digits with the separators of a CPF ("123.456.789-09") or CNPJ ("11.222.333/0001-81").
void formatado(std::string_view d, std::string_view separadores, std::string& out) {
    // A non-blank pattern character goes before the digit at the same index. The CPF pattern puts
    // '.' before digits 4 and 7 and '-' before 10, so "12345678909" gives "123.456.789-09".
    // Callers pass 11 or 14 digits to match the pattern.
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (separadores[i] != ' ') out.push_back(separadores[i]);
        out.push_back(d[i]);
    }
}
constexpr std::string_view kSeparadoresCpf = "   .  .  - ";
constexpr std::string_view kSeparadoresCnpj = "  .  .  /   - ";

// `cpfSeguidoDeZeros`: the layout may also write a CPF as its 11 digits followed by "000".
void documento(std::string_view d, bool cpfSeguidoDeZeros, std::string& out, std::string& defeito) {
    // A document of all zeros is shown as absent and is not a defect.
    if (so(d, '0')) {
        out.append("(sem inscrição)");
        return;
    }
    // The CNPJ is tried first, on the last 14 digits. Next comes the CPF on the last 11 digits,
    // but only when everything before them is zeros. Last comes a 14-digit field holding a CPF
    // followed by "000", and only where the layout declares it. decodifica passes at least 11
    // digits, so the CPF slice always exists.
    const std::string_view cnpj = d.size() >= 14 ? d.substr(d.size() - 14) : std::string_view{};
    const std::string_view cpf = d.substr(d.size() - 11);
    const bool cabeCpf = so(d.substr(0, d.size() - 11), '0');
    if (!cnpj.empty() && texto::cnpjValido(cnpj)) {
        out.append("CNPJ ");
        formatado(cnpj, kSeparadoresCnpj, out);
    } else if (cabeCpf && texto::cpfValido(cpf)) {
        out.append("CPF ");
        formatado(cpf, kSeparadoresCpf, out);
    } else if (cpfSeguidoDeZeros && d.size() == 14 && d.ends_with("000") && texto::cpfValido(d.substr(0, 11))) {
        out.append("CPF ");
        formatado(d.substr(0, 11), kSeparadoresCpf, out);
    } else {
        defeito = "dígitos verificadores de CPF/CNPJ não conferem";
    }
}

// The occurrence code of the line, for the motive table.
int ocorrenciaDa(const FormaDescrita& f, std::string_view linha) {
    // Positions are 1-based. The first occurrence field that lies wholly inside the line and holds
    // only digits gives the code; 0 when there is none.
    for (const CampoDescrito& c : f.campos)
        if (c.sentido == Sentido::Ocorrencia && c.pos + c.len - 1u <= linha.size()) {
            const std::string_view v = linha.substr(c.pos - 1u, c.len);
            if (soDigitos(v)) return numero(v);
        }
    return 0;
}

void decodifica(const LayoutDescrito& layout, const FormaDescrita& f, std::string_view linha, std::string_view bytes,
                CampoLido& campo, bool textos) {
    const CampoDescrito& c = *campo.campo;
    std::string& defeito = campo.defeito;
    // Fixed pictures are only checked and carry no value. Numeric pictures must hold digits unless
    // the field takes letters, or is blank while optional or in a return layout. After that the
    // field's meaning picks the decoding. Dates and documents are checked even without textos.
    const bool numerico = c.pic == Pic::Num || c.pic == Pic::Zero;
    const bool branco = so(bytes, ' ');
    switch (c.pic) {
        case Pic::Literal:
            if (bytes != c.fixo && !(c.opcional && branco))
                defeito = "esperado \"" + texto::decodificaWindows1252(c.fixo) + "\"";
            return;
        case Pic::Brancos:
            if (!branco) defeito = "esperados brancos";
            return;
        case Pic::Zeros:
            if (!so(bytes, '0')) defeito = "esperados zeros";
            return;
        default: break;
    }
    if (numerico && !soDigitos(bytes) && !c.comLetras && !((c.opcional || layout.retorno) && branco)) {
        defeito = "letras ou brancos em campo numérico";
        return;
    }
    switch (c.sentido) {
        case Sentido::Data: data(bytes, textos, campo.valor, defeito); break;
        case Sentido::Valor:
            // At least three digits are needed to split out reais and two cents.
            if (textos && soDigitos(bytes) && bytes.size() >= 3) reais(bytes, campo.valor);
            break;
        case Sentido::Documento:
            if (soDigitos(bytes) && bytes.size() >= 11) documento(bytes, c.cpfSeguidoDeZeros, campo.valor, defeito);
            break;
        case Sentido::Motivos:
            if (textos && layout.motivos != nullptr && !branco)
                campo.valor = retorno::textoMotivos(apara(bytes), *layout.motivos, ocorrenciaDa(f, linha));
            break;
        case Sentido::Numero:
        case Sentido::Sequencial:
        case Sentido::Quantidade:
        case Sentido::Ocorrencia:
            if (!textos) break;
            if (soDigitos(bytes)) {
                std::string_view v = bytes;
                while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
                campo.valor.append(v);
            } else campo.valor.append(apara(campo.bruto));
            break;
        case Sentido::Texto:
        case Sentido::Fixo:
            // bruto is filled only when textos is set, so without it this value stays empty.
            if (textos) campo.valor.append(apara(campo.bruto));  // the raw text, already decoded
            break;
    }
}

std::string_view nomeRegra(RegraNossoNumero r) {
    switch (r) {
        case RegraNossoNumero::Bradesco: return "do Bradesco";
        case RegraNossoNumero::Safra: return "do Banco Safra";
    }
    return {};
}

// The nosso número as its bank's rule completes it: the number (every character of the field but
// the last) followed by the check digit.
std::string completo(RegraNossoNumero r, std::string_view numero, std::string_view carteira) {
    // An empty result means the rule cannot judge the number, and confereNossoNumero then leaves
    // the field alone.
    switch (r) {
        case RegraNossoNumero::Bradesco: return texto::digitos::bradesco(carteira, numero);
        case RegraNossoNumero::Safra: return texto::digitos::safra(numero);
    }
    return {};
}

// Marks a nosso número whose check digit is not the one its bank's rule gives. A number of zeros
// (the bank numbers the title), letters, or a field already marked is left alone.
void confereNossoNumero(const NossoNumeroDescrito& n, std::vector<CampoLido>& campos, std::string_view linha) {
    // n.campo and n.carteira index the form's fields. The check is skipped for a field already
    // marked, a field past the end of the line, or one too short to hold both a number and a
    // digit.
    CampoLido& campo = campos[n.campo];
    const CampoDescrito& c = *campo.campo;
    if (!campo.defeito.empty() || c.pos + c.len - 1u > linha.size() || c.len < 2) return;
    const std::string_view v = linha.substr(c.pos - 1u, c.len);
    // The last character is the check digit under test, and everything before it is the number the
    // rule weighs.
    const std::string_view numero = v.substr(0, v.size() - 1);
    if (!soDigitos(numero) || so(numero, '0')) return;
    std::string_view carteira;
    if (n.regra == RegraNossoNumero::Bradesco) {
        const CampoDescrito& k = *campos[n.carteira].campo;
        if (k.pos + k.len - 1u > linha.size()) return;
        carteira = linha.substr(k.pos - 1u, k.len);
        if (!soDigitos(carteira)) return;
    }
    const std::string esperado = completo(n.regra, numero, carteira);
    if (esperado.empty() || esperado == v) return;
    // The flag marks this as a check-digit defect, so reconhece does not count it against the
    // layout.
    campo.digito = true;
    campo.defeito = "dígito do nosso número não confere: pela regra " + std::string(nomeRegra(n.regra)) +
                    (carteira.empty() ? std::string() : " (carteira " + std::string(carteira) + ")") + " " +
                    std::string(numero) + " tem dígito " + esperado.back() + ", não " + v.back();
}

}  // namespace

// The record whose fixed texts the line carries; failing that, the one of the line's length whose
// record type matches and whose other fixed texts match best (a broken literal is then marked).
const FormaDescrita* formaDe(const LayoutDescrito& layout, std::string_view linha) {
    // Each form scores 1000 when its length equals the line's, plus the length of every literal
    // that matches. The highest score among forms with no broken literal wins, and an earlier form
    // wins a tie. Otherwise the fallback is a form of the line's length whose first literal (the
    // record type) matches, scored by matched length minus 10 per broken literal. Example:
    // literals of 1 and 7 characters, both matching, score 1008; only the first matching gives 1 -
    // 10 = -9.
    const FormaDescrita* melhor = nullptr;
    const FormaDescrita* parecida = nullptr;
    long melhorPontos = -1, parecidaPontos = std::numeric_limits<long>::min();
    for (const FormaDescrita& f : layout.formas) {
        const long base = f.comprimento == linha.size() ? 1000 : 0;
        long pontos = base, erros = 0;
        bool tipo = true, primeiro = true;
        for (const CampoDescrito& c : f.campos) {
            if (c.pic != Pic::Literal) continue;
            // A literal that runs past the end of the line is compared as empty text, so it counts
            // as broken.
            const std::string_view v = c.pos + c.len - 1u > linha.size() ? std::string_view{} : linha.substr(c.pos - 1u, c.len);
            // A skipped optional literal earns no points and no error, and leaves the next literal
            // to act as the record-type check.
            if (c.opcional && !v.empty() && so(v, ' ')) continue;  // a literal written only for some titles
            if (v != c.fixo) {
                ++erros;
                if (primeiro) tipo = false;
            } else pontos += c.len;
            primeiro = false;
        }
        // melhorPontos starts at -1, so even a form without literals and of another length (0
        // points) can be chosen.
        if (erros == 0 && pontos > melhorPontos) {
            melhor = &f;
            melhorPontos = pontos;
        } else if (erros > 0 && tipo && base > 0 && pontos - base - 10 * erros > parecidaPontos) {
            parecida = &f;
            parecidaPontos = pontos - base - 10 * erros;
        }
    }
    return melhor != nullptr ? melhor : parecida;
}

void inspeciona(const LayoutDescrito& layout, std::string_view linha, long numero, RegistroLido& r, bool textos) {
    // r is reused from call to call; its field strings keep their capacity.
    r.linha = numero;
    r.forma = formaDe(layout, linha);
    r.defeitos.clear();
    // No byte outside Windows-1252 and no control character: one pass without branches; the
    // detailed pass only for a line that has one.
    bool ruim = false;
    // The OR of all bytes: its high bit shows whether any byte is 0x80 or above.
    unsigned char alto = 0;  // any byte above 0x7F: the line needs decoding, not only copying
    for (const char ch : linha) {
        const auto b = static_cast<unsigned char>(ch);
        ruim |= kRuim[b];
        alto |= b;
    }
    const bool limpa = !ruim;
    const bool ascii = (alto & 0x80) == 0;
    // Runs only when the fast pass found a bad byte; positions are reported 1-based.
    for (std::size_t i = 0; ruim && i < linha.size(); ++i) {
        const auto b = static_cast<unsigned char>(linha[i]);
        if (b >= 0x20 && b != 0x7F && !indefinido(b)) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b);
        if (indefinido(b))
            r.defeitos.push_back("posição " + std::to_string(i + 1) + ": byte " + hex + " fora do Windows-1252");
        else if (b < 0x20 || b == 0x7F)
            r.defeitos.push_back("posição " + std::to_string(i + 1) + ": caractere de controle " + hex);
    }
    // With no form, only the byte defects are kept and no fields are read.
    if (r.forma == nullptr) {
        r.campos.clear();
        return;
    }
    // A wrong length is a line defect, but the fields are still read from what is there.
    if (linha.size() != r.forma->comprimento)
        r.defeitos.push_back("registro com " + std::to_string(linha.size()) + " posições em vez de " +
                             std::to_string(r.forma->comprimento));
    // The fields' strings keep their room from line to line: no allocation once warm.
    r.campos.resize(r.forma->campos.size());
    for (std::size_t k = 0; k < r.forma->campos.size(); ++k) {
        const CampoDescrito& c = r.forma->campos[k];
        CampoLido& campo = r.campos[k];
        campo.campo = &c;
        campo.bruto.clear();
        campo.valor.clear();
        campo.defeito.clear();
        campo.digito = false;
        const std::size_t de = c.pos - 1u;
        // A field starting past the end gets empty bytes; one cut by the end gets only the part
        // the line holds.
        const std::string_view bytes = de < linha.size() ? linha.substr(de, c.len) : std::string_view{};
        if (textos) {
            // An ASCII line is copied as is; any other is decoded from Windows-1252.
            if (ascii) campo.bruto.append(bytes);
            else texto::acrescentaDecodificado(campo.bruto, bytes);
        }
        if (bytes.size() < c.len) {
            // Real returns often lose their trailing blanks: a text field the short line cuts is
            // left to the line's own length mark.
            const bool textoNoFim = layout.retorno && (c.pic == Pic::Alfa || c.pic == Pic::Espaco || c.pic == Pic::Brancos);
            if (!textoNoFim)
                campo.defeito = bytes.empty() ? "campo ausente: a linha termina antes" : "campo incompleto: a linha termina antes";
        } else {
            // Searched only when the line had a bad byte. A field that holds one is not decoded
            // further.
            const bool byteRuim = !limpa && std::any_of(bytes.begin(), bytes.end(), [](char ch) {
                const auto b = static_cast<unsigned char>(ch);
                return indefinido(b) || b < 0x20 || b == 0x7F;
            });
            if (byteRuim) campo.defeito = "caractere fora do Windows-1252 ou de controle";
            else decodifica(layout, *r.forma, linha, bytes, campo, textos);
        }
    }
    // The check digits are checked after every field is read, so a number field already marked is
    // not judged again.
    for (const NossoNumeroDescrito& n : r.forma->nossoNumero) confereNossoNumero(n, r.campos, linha);
}

RegistroLido inspeciona(const LayoutDescrito& layout, std::string_view linha, long numero, bool textos) {
    RegistroLido r;
    inspeciona(layout, linha, numero, r, textos);
    return r;
}

// The format is guessed from line lengths. A first line under 300 characters means CNAB 240, and
// otherwise any sampled line of exactly 444 means CNAB 444.
Reconhecimento reconhece(const std::vector<std::string>& primeiras, std::string_view pedido) {
    Reconhecimento r;
    if (primeiras.empty()) return r;
    std::string_view h = primeiras.front();
    if (h.starts_with("\xEF\xBB\xBF")) h.remove_prefix(3);  // a UTF-8 mark some tools put in front
    // CNAB 240 lines are 240 characters; real files sometimes lose their trailing blanks.
    const bool e240 = h.size() < 300;
    const bool e444 = std::any_of(primeiras.begin(), primeiras.end(), [](const std::string& l) { return l.size() == 444; });
    r.formato = e240 ? "CNAB 240" : e444 ? "CNAB 444" : "CNAB 400";
    // Return or remittance: the header's code (CNAB 240: 143, or the batch header's operation at 009).
    if (e240)
        r.retorno = (h.size() > 142 && h[142] == '2') ||
                    (primeiras.size() > 1 && primeiras[1].size() > 8 && primeiras[1][8] == 'T');
    else r.retorno = h.size() > 1 && h[1] == '2';
    // The bank is the first three characters in CNAB 240 and positions 77-79 in CNAB 400. When it
    // is short or not digits, bancoHeader is -1 and matches no bank.
    r.banco = std::string(e240 ? h.substr(0, 3) : h.size() >= 79 ? h.substr(76, 3) : std::string_view{});
    const long bancoHeader = soDigitos(r.banco) ? numero(r.banco) : -1;

    std::vector<std::pair<long, const LayoutDescrito*>> notas;
    for (const LayoutDescrito& l : layouts()) {
        // With a name asked for, only the layouts of that export are scored, whatever their
        // direction or format. Without one, direction and format must match.
        if (!pedido.empty() && l.exportacao != pedido) continue;
        if (pedido.empty() && (l.retorno != r.retorno || l.cnab240() != e240)) continue;
        long nota = 0;
        // Lower is better. A return reader for another bank loses 5000, and the header bank's own
        // reader gains 200.
        if (l.retorno && l.banco != 0) nota += l.banco == bancoHeader ? -200 : 5000;  // the bank's own reader first
        for (std::size_t i = 0; i < primeiras.size(); ++i) {
            // Read without textos, since only defects and matches count here.
            const RegistroLido reg = inspeciona(l, primeiras[i], static_cast<long>(i + 1), false);
            if (reg.forma == nullptr) {
                // Each unrecognised line adds 1000 and each line defect 100. A field defect other
                // than a check digit adds 10, and every matching fixed field takes off 1 (every
                // well-read field, for a reader).
                nota += 1000;
                continue;
            }
            nota += 100 * static_cast<long>(reg.defeitos.size());
            for (const CampoLido& c : reg.campos) {
                if (!c.defeito.empty() && !c.digito) nota += 10;
                else if (l.retorno || c.campo->pic == Pic::Literal || c.campo->pic == Pic::Brancos ||
                         c.campo->pic == Pic::Zeros)
                    nota -= 1;  // every fixed text that matches (every field a reader reads well) speaks for it
            }
        }
        notas.emplace_back(nota, &l);
    }
    // The stable sort keeps catalogue order among equal scores. Every layout sharing the lowest
    // score becomes a candidate, and there are none when no layout passed the filters.
    std::stable_sort(notas.begin(), notas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [nota, l] : notas) {
        if (nota != notas.front().first) break;
        r.candidatos.push_back(l);
    }
    return r;
}

bool LinhasArquivo::proxima(std::string& linha, bool& crlf) {
    // After getline, eof means the line ended without a newline. Only a line that ended with a
    // newline has its trailing '\r' removed and reports crlf.
    if (!std::getline(m_arquivo, linha)) return false;
    const bool lf = !m_arquivo.eof();
    crlf = lf && !linha.empty() && linha.back() == '\r';
    if (crlf) linha.pop_back();
    return true;
}

std::vector<std::string> linhasDeAmostra(const std::string& caminho) {
    constexpr std::size_t kPrimeiras = 20, kUltimas = 5;
    std::vector<std::string> v;
    std::array<std::string, kUltimas> ultimas;
    std::size_t depois = 0;  // lines read after the first ones
    LinhasArquivo arquivo(caminho);
    std::string linha;
    bool crlf = false;
    while (arquivo.proxima(linha, crlf)) {
        if (v.size() < kPrimeiras) v.push_back(linha);
        else ultimas[depois++ % kUltimas] = linha;
    }
    for (std::size_t i = depois > kUltimas ? depois - kUltimas : 0; i < depois; ++i) v.push_back(ultimas[i % kUltimas]);
    return v;
}

std::string formata(const Problema& p) {
    std::string s = p.linha > 0 ? "linha " + std::to_string(p.linha) : std::string("arquivo");
    if (p.pos > 0) {
        char pos[24];
        if (p.len > 1) std::snprintf(pos, sizeof pos, "%03u-%03u", unsigned(p.pos), unsigned(p.pos + p.len - 1));
        else std::snprintf(pos, sizeof pos, "%03u", unsigned(p.pos));
        s += ", posições ";
        s += pos;
    }
    if (!p.campo.empty()) s += ", campo " + p.campo;
    return s + ": " + p.texto;
}

}  // namespace quelvora::cnab::inspecao
