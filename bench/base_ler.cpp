// The baseline of bench/comparar.sh: the least a reader of the benchmark's files must do. It reads
// the file in blocks, cuts the fields "quelvora ler" prints for them (Bradesco CNAB 400 details; CNAB
// 240 T and U segments, one item per pair) and prints the same JSON Lines, with nothing else: no
// checks, no lookups, no dataset. Only for the generated files of bench/gera_retorno.py.
//
//   base_ler bradesco|cnab240 <file>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "linhas_em_blocos.hpp"

namespace {

// Output buffer shared by every formatting helper below: the record handlers append whole JSON
// lines to it, and main flushes it once it passes 64 KiB and again at the end.
std::string saida;

// Writes the whole buffer to stdout and empties it, so the buffer never holds much more than one
// flush threshold plus one line.
void descarrega() {
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    saida.clear();
}

// Positions are 1-based, as in the bank layouts. Because pos - 1 is unsigned, pos 0 wraps to a
// huge value and gives an empty view, as does a pos past the end of the line. substr clamps len at
// the line's end, so a short line gives a shorter field, not an error.
std::string_view campo(std::string_view l, std::size_t pos, std::size_t len) {
    return pos - 1 < l.size() ? l.substr(pos - 1, len) : std::string_view();
}

// Accumulates decimal digits from left to right, for example "0160" → 160. An empty field gives 0.
// Every character is taken as a digit, so the cut fields must hold digits only.
long long numero(std::string_view t) {
    long long n = 0;
    for (const char c : t) n = n * 10 + (c - '0');
    return n;
}

void inteiro(long long n) {
    char b[24];
    // A 24-byte buffer holds any long long, which is at most 20 characters with its sign. Only the
    // characters that to_chars wrote, up to its returned ptr, are appended.
    saida.append(b, std::to_chars(b, b + sizeof b, n).ptr);
}

void centavos(std::string_view t) {
    char b[40];
    // The field holds an amount in cents, printed as a shortest round-trip double: "0000000015205"
    // → 15205 → 152.05, and "0000000000160" → 1.6.
    saida.append(b, std::to_chars(b, b + sizeof b, static_cast<double>(numero(t)) / 100.0).ptr);
}

// Writes the key, then the raw field in quotes, with no trimming or escaping, so padding spaces
// stay in the value.
void texto(std::string_view chave, std::string_view t) {
    saida += chave;
    saida += '"';
    saida += t;
    saida += '"';
}

// "ddmmyy" or "ddmmyyyy" as "yyyy-mm-dd".
void data(std::string_view chave, std::string_view t) {
    saida += chave;
    saida += '"';
    // A six-character date gets the century "20", so "150515" → "2015-05-15". Any other length
    // takes the year from the four characters after day and month, so "15052015" → "2015-05-15".
    if (t.size() == 6) {
        saida += "20";
        saida += t.substr(4, 2);
    } else {
        saida += t.substr(4, 4);
    }
    saida += '-';
    saida += t.substr(2, 2);
    saida += '-';
    saida += t.substr(0, 2);
    saida += '"';
}

// The same closing fields for every item: empty rejection and description, both execution flags
// set to 1, and a fixed import note. It ends the object and the line.
constexpr std::string_view kFim =
    ",\"MOTIVO_REJEICAO\":\"\",\"EXECUTA_RET_INSTRUCAO\":1,\"EXECUTA_MOV_BANCARIO\":1,\"DESCRICAO_"
    "OCORRENCIA\":\"\","
    "\"OBS_IMPORTACAO\":\"Chave T\xC3\xADt(0) Chave Conta Corrente(0) n\xC3\xA3o encontrados!\"}\n";
// The lookup keys are always 0 because no lookup is made. The text ends with the occurrence-code
// key, whose number the caller appends right after it.
constexpr std::string_view kChaves =
    ",\"SEQUENCIAL_TITULO_RECEBER\":0,\"SEQUENCIAL_CONTA_CORRENTE\":0,"
    "\"SEQUENCIAL_CONTA_ORIGINAL\":0,\"CODIGO_OCORRENCIA\":";

void bradesco(std::string_view l, long numeroLinha) {
    if (l.empty() || l[0] != '1') return;
    saida += "{\"LINHA\":";
    inteiro(numeroLinha);
    texto(",\"SEU_NUMERO\":", campo(l, 38, 25));
    texto(",\"NOSSO_NUMERO\":", campo(l, 71, 11));
    saida += kChaves;
    inteiro(numero(campo(l, 109, 2)));
    data(",\"DATA_MOVIMENTO\":", campo(l, 111, 6));
    // The movement date and the operation date are both cut from position 111.
    data(",\"DATA_OPERACAO\":", campo(l, 111, 6));
    data(",\"DATA_CREDITO\":", campo(l, 296, 6));
    saida += ",\"VALOR_PAGO\":";
    centavos(campo(l, 254, 13));
    saida += ",\"VALOR_DESPESA\":";
    centavos(campo(l, 176, 13));
    saida += kFim;
}

// An owned copy of the last T segment. It is kept across callbacks until its U segment arrives;
// empty means no T is pending.
std::string segmentoT;
// The item number for CNAB 240, one per T/U pair rather than one per file line.
long contador = 0;

void cnab240(std::string_view l, long) {
    // Index 7 (position 8) equal to '3' marks a detail segment, and index 13 (position 14) holds
    // the segment letter. A T is stored. A U with no stored T is dropped. Any other segment is
    // ignored.
    if (l.size() < 14 || l[7] != '3') return;
    if (l[13] == 'T') {
        segmentoT.assign(l);
        return;
    }
    if (l[13] != 'U' || segmentoT.empty()) return;
    // Title fields come from the stored T and dates and values from the current U; clearing the T
    // afterwards makes the next U wait for a new T.
    const std::string_view t = segmentoT;
    saida += "{\"LINHA\":";
    inteiro(++contador);
    texto(",\"SEU_NUMERO\":", campo(t, 106, 25));
    texto(",\"NOSSO_NUMERO\":", campo(t, 38, 20));
    saida += kChaves;
    inteiro(numero(campo(t, 16, 2)));
    data(",\"DATA_MOVIMENTO\":", campo(l, 138, 8));
    data(",\"DATA_CREDITO\":", campo(l, 146, 8));
    saida += ",\"VALOR_PAGO\":";
    centavos(campo(l, 78, 15));
    saida += ",\"VALOR_DESPESA\":";
    centavos(campo(l, 108, 15));
    saida += kFim;
    segmentoT.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: base_ler bradesco|cnab240 <arquivo>\n");
        return 2;
    }
    // Any first argument other than "cnab240" selects the Bradesco handler.
    void (*trata)(std::string_view, long) = std::strcmp(argv[1], "cnab240") == 0 ? cnab240 : bradesco;
    std::FILE* f = std::fopen(argv[2], "rb");
    if (f == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    long numeroLinha = 0;
    quelvora::bench::linhasEmBlocos(f, [&](std::string_view l) {
        // numeroLinha counts every line handed over, header included, and only the Bradesco
        // handler uses it.
        trata(l, ++numeroLinha);
        if (saida.size() > (1u << 16)) descarrega();
    });
    // Flushes whatever stayed under the threshold.
    descarrega();
    std::fclose(f);
    return 0;
}
