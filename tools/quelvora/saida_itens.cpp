// The item printers of "quelvora ler" and "quelvora importar-retorno".
#include "saida_itens.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "quelvora/retorno.hpp"
#include "text/cp1252.hpp"
#include "text/erro_sistema.hpp"
#include "text/texto.hpp"

namespace quelvora::ferramenta {
namespace {

// Indexes of the columns printed by default, in the dataset's order.
std::vector<int> colunasImpressas(const ClientDataSet& itens) {
    // Walks the item column catalog, skips the Host columns and keeps only those the dataset
    // actually has (indice below 0 is dropped without error). The sort makes the output follow the
    // dataset's column order rather than the catalog's.
    std::vector<int> r;
    for (const ColunaItem& c : colunasItemRetorno()) {
        if (c.origem == OrigemColuna::Host) continue;
        if (const int i = itens.indice(c.nome); i >= 0) r.push_back(i);
    }
    std::sort(r.begin(), r.end());
    return r;
}

// The name is upper-cased in ASCII before comparing, so "valor_pago" matches VALOR_PAGO; a Host
// column never matches.
bool colunaImpressa(std::string_view nome) {
    for (const ColunaItem& c : colunasItemRetorno())
        if (c.origem != OrigemColuna::Host && texto::MaiusculasAscii(nome) == c.nome) return true;
    return false;
}

std::vector<int> indicesDe(const ClientDataSet& itens, const std::vector<std::string>& colunas) {
    // An empty selection means the default columns; otherwise the given order is kept, a repeated
    // name is printed twice, and a name the dataset lacks throws.
    if (colunas.empty()) return colunasImpressas(itens);
    std::vector<int> r;
    for (const std::string& c : colunas) {
        const int i = itens.indice(c);
        if (i < 0) throw std::invalid_argument("coluna desconhecida em --colunas: " + c);
        r.push_back(i);
    }
    return r;
}

// Characters a JSON string cannot hold as they are.
constexpr std::array<bool, 256> kEscapaJson = [] {
    // Bytes 0x00–0x1F, '"' and '\\' are marked; 0x7F and every byte from 0x80 up pass through
    // unchanged.
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = true;
    t['"'] = t['\\'] = true;
    return t;
}();

// Copies up to 32 bytes with two moves of a fixed size that overlap in the middle (no call, and
// never a byte read outside the source).
void copiaCurta(char* d, const char* o, std::size_t n) {
    // For k ≤ n ≤ 2k the head block and the tail block overlap. For n = 11 with k = 8, bytes 0–7
    // and 3–10 are copied. Both blocks are read before either is written. The caller must keep n ≤
    // 32.
    const auto dois = [&](auto bloco) {
        constexpr std::size_t k = sizeof bloco;
        std::memcpy(&bloco, o, k);
        decltype(bloco) fim;
        std::memcpy(&fim, o + n - k, k);
        std::memcpy(d, &bloco, k);
        std::memcpy(d + n - k, &fim, k);
    };
    struct Dezesseis {
        std::uint64_t a, b;
    };
    // The ranges are 16–32, 8–15 and 4–7 bytes; below 4 the loop copies byte by byte, and n = 0
    // copies nothing.
    if (n >= 16) return dois(Dezesseis{});
    if (n >= 8) return dois(std::uint64_t{});
    if (n >= 4) return dois(std::uint32_t{});
    for (std::size_t i = 0; i < n; ++i) d[i] = o[i];
}

// The output buffer: texts are appended in place and written out in blocks.
class Buffer {
public:
    // The 64 KiB block is allocated once. When fluxo is not null, escreve uses it and ignores
    // arquivo.
    Buffer(std::FILE* arquivo, std::ostream* fluxo) : m_arquivo(arquivo), m_fluxo(fluxo) {
        m_dados = std::make_unique<char[]>(kTamanho);
    }
    void texto(std::string_view t) {
        // The short path is taken only when at least 32 bytes are free, which covers any text of
        // up to 32 bytes.
        if (t.size() <= 32 && 32 <= kTamanho - m_usados) {  // most keys and values
            copiaCurta(m_dados.get() + m_usados, t.data(), t.size());
            m_usados += t.size();
            return;
        }
        // The buffer is flushed before a direct write so the output keeps its order. A text larger
        // than the whole buffer bypasses it.
        if (t.size() > kTamanho - m_usados) {
            descarrega();
            if (t.size() > kTamanho) return escreve(t.data(), t.size());
        }
        std::memcpy(m_dados.get() + m_usados, t.data(), t.size());
        m_usados += t.size();
    }
    void caractere(char c) {
        // The buffer is flushed only when it is completely full.
        if (m_usados == kTamanho) descarrega();
        m_dados[m_usados++] = c;
    }
    // Room for `n` characters written directly at the returned address, then avanca(n).
    char* reserva(std::size_t n) {
        // The caller may write at most n bytes, and n must not exceed kTamanho. The address is
        // valid only until the next call that can flush, and only avanca with the count really
        // written makes the bytes part of the output.
        if (n > kTamanho - m_usados) descarrega();
        return m_dados.get() + m_usados;
    }
    void avanca(std::size_t n) { m_usados += n; }
    // Nothing reaches the output before the buffer fills or this is called. Buffer has no
    // destructor that flushes, so conclui must call it.
    void descarrega() {
        escreve(m_dados.get(), m_usados);
        m_usados = 0;
    }

private:
    // 65536 bytes.
    static constexpr std::size_t kTamanho = std::size_t{1} << 16;

    // An ostream failure and a short fwrite both throw ErroArquivo; only the stdio path can report
    // errno.
    void escreve(const char* p, std::size_t n) {
        if (n == 0) return;
        if (m_fluxo != nullptr) {
            m_fluxo->write(p, static_cast<std::streamsize>(n));
            if (!*m_fluxo) throw ErroArquivo("Não foi possível escrever os itens na saída.");
            return;
        }
        if (std::fwrite(p, 1, n, m_arquivo) != n)
            throw ErroArquivo(
                "Não foi possível escrever os itens na saída: " + texto::descreveErroSistema(errno) + ".");
    }

    std::FILE* m_arquivo;
    std::ostream* m_fluxo;
    std::unique_ptr<char[]> m_dados;
    std::size_t m_usados = 0;
};

// Whether one of eight bytes (read as one word) is a control byte, '"' or '\\' (the bytes of
// UTF-8 sequences, 0x80 and above, are none of them).
bool algumEscapa(std::uint64_t x) {
    // algumMenor sets a byte's high bit when that byte is below n (n ≤ 0x80); the ~v term clears
    // bytes already at or above 0x80. XOR with the repeated quote or backslash turns those bytes
    // into 0, and 0 is caught by "below 1". For example, a byte 0x0A minus 0x20 borrows, so it is
    // flagged.
    constexpr std::uint64_t kUm = 0x0101010101010101ull, kAlto = 0x8080808080808080ull;
    const auto algumMenor = [](std::uint64_t v, std::uint64_t n) { return (v - kUm * n) & ~v & kAlto; };
    return (algumMenor(x, 0x20) | algumMenor(x ^ (kUm * '"'), 1) | algumMenor(x ^ (kUm * '\\'), 1)) != 0;
}

void jsonTexto(Buffer& b, std::string_view t) {
    b.caractere('"');
    std::size_t inicio = 0;
    // inicio marks the first byte not yet copied. Each plain run goes out in a single texto call
    // just before the next escape or at the end.
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Eight characters at a time while none needs escaping.
        while (i + 8 <= t.size()) {
            std::uint64_t x = 0;
            std::memcpy(&x, t.data() + i, sizeof x);
            if (algumEscapa(x)) break;
            i += 8;
        }
        // The word loop can leave i equal to the size, with nothing left to test.
        if (i >= t.size()) break;
        const auto c = static_cast<unsigned char>(t[i]);
        if (!kEscapaJson[c]) continue;
        // The pending plain run is flushed first so the escape lands in its place.
        b.texto(t.substr(inicio, i - inicio));
        inicio = i + 1;
        switch (c) {
            case '"':
                b.texto("\\\"");
                break;
            case '\\':
                b.texto("\\\\");
                break;
            case '\n':
                b.texto("\\n");
                break;
            case '\r':
                b.texto("\\r");
                break;
            case '\t':
                b.texto("\\t");
                break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                b.texto(std::string_view(u, sizeof u));
            }
        }
    }
    // The remaining tail, which may be empty.
    b.texto(t.substr(inicio));
    b.caractere('"');
}

// 24 bytes hold any int64, whose text is at most 20 characters with the sign.
void inteiro(Buffer& b, std::int64_t n) {
    char* p = b.reserva(24);
    b.avanca(static_cast<std::size_t>(std::to_chars(p, p + 24, n).ptr - p));
}

void realGeral(Buffer& b, char* p, double d);

void real(Buffer& b, double d) {
    // 40 bytes are reserved for the longest text to_chars can give for a double.
    char* p = b.reserva(40);
    // Money: a value that is a whole number of cents is written from its cents, which gives the same
    // shortest text as the general conversion ("100.5", "100", "-0.07") at a fraction of its cost.
    // Below 10^13 two different amounts in cents are never the same double, so no shorter text
    // could stand for it.
    if (d != 0.0 && std::fabs(d) < 1e13) {
        // d = 100.5 gives 10050 cents, which converts back to 100.5, so the output is "100" +
        // ".5". d = -0.07 gives -7, written as "-" "0" ".07". Zero is left to the general path, so
        // 0.0 and -0.0 keep their own texts.
        const auto centavos = static_cast<std::int64_t>(std::llround(d * 100.0));
        // A value with more than two decimals, such as 0.125, fails the round trip and goes to the
        // general conversion.
        if (static_cast<double>(centavos) / 100.0 == d) {
            // Negating in int64 is done before the cast so the digits work on the magnitude.
            const std::uint64_t a = centavos < 0 ? static_cast<std::uint64_t>(-centavos) : static_cast<std::uint64_t>(centavos);
            char* q = p;
            if (centavos < 0) *q++ = '-';
            q = std::to_chars(q, q + 24, a / 100).ptr;
            const auto resto = static_cast<unsigned>(a % 100);
            // Whole amounts of 100000 or more go to the general path. It writes from p again, over
            // the digits already placed there.
            if (resto == 0 && a >= 10'000'000) return realGeral(b, p, d);  // "1e+05" may be shorter
            if (resto != 0) {
                *q++ = '.';
                *q++ = static_cast<char>('0' + resto / 10);
                // A trailing zero is dropped: 50 cents gives ".5".
                if (resto % 10 != 0) *q++ = static_cast<char>('0' + resto % 10);
            }
            b.avanca(static_cast<std::size_t>(q - p));
            return;
        }
    }
    realGeral(b, p, d);
}

void realGeral(Buffer& b, char* p, double d) {
    // If the conversion fails, "0" is written so the field is never left empty.
    const auto [fim, erro] = std::to_chars(p, p + 40, d);
    if (erro != std::errc()) {
        *p = '0';
        b.avanca(1);
        return;
    }
    b.avanca(static_cast<std::size_t>(fim - p));
}

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDoisDigitos = [] {
    // Entry n sits at offset 2n; for example, 7 is stored as "07".
    std::array<char, 200> t{};
    for (int n = 0; n < 100; ++n) {
        t[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        t[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return t;
}();

void doisDigitos(char* q, int n) {
    // n must be between 0 and 99.
    std::memcpy(q, kDoisDigitos.data() + 2 * n, 2);
}

void data(Buffer& b, const Data& d) {
    // A date outside four-digit years or two-digit months and days falls back to iso(). Otherwise
    // the result is always 10 characters with zero padding: year 987, month 3, day 5 gives
    // "0987-03-05".
    if (d.ano < 0 || d.ano > 9999 || d.mes < 0 || d.mes > 99 || d.dia < 0 || d.dia > 99) {
        b.texto(d.iso());
        return;
    }
    char* p = b.reserva(16);
    doisDigitos(p, d.ano / 100);
    doisDigitos(p + 2, d.ano % 100);
    p[4] = '-';
    doisDigitos(p + 5, d.mes);
    p[7] = '-';
    doisDigitos(p + 8, d.dia);
    b.avanca(10);
}

bool precisaAspasCsv(std::string_view t) {
    // Quoting is needed only for a comma, a quote, CR or LF.
    return t.find_first_of(",\"\r\n") != std::string_view::npos;
}

void csvTexto(Buffer& b, std::string_view t) {
    if (!precisaAspasCsv(t)) return b.texto(t);
    b.caractere('"');
    std::size_t inicio = 0;
    // Each quote is copied, then a second one is added, so the text a"b becomes "a""b".
    for (std::size_t i = t.find('"'); i != std::string_view::npos; i = t.find('"', i + 1)) {
        b.texto(t.substr(inicio, i + 1 - inicio));
        b.caractere('"');
        inicio = i + 1;
    }
    b.texto(t.substr(inicio));
    b.caractere('"');
}

// Column i of the row in its JSON or CSV form (a null is nothing; JSON leaves null columns out).
void valor(Buffer& b, const ClientDataSet::LinhaVista& l, int i, bool json) {
    // A null writes nothing: in CSV this leaves an empty field, and in JSON the caller has already
    // skipped the key.
    if (l.nulo(i)) return;
    // No case is shown for other types, so an unlisted type writes nothing.
    switch (l.tipo(i)) {
        case TipoCampo::Inteiro:
            return inteiro(b, l.inteiro(i));
        case TipoCampo::Real:
            return real(b, l.real(i));
        case TipoCampo::Texto:
            return json ? jsonTexto(b, l.texto(i)) : csvTexto(b, l.texto(i));
        case TipoCampo::Data:
            // In JSON a date is written as a string.
            if (json) b.caractere('"');
            data(b, l.data(i));
            if (json) b.caractere('"');
            return;
    }
}

std::string tabela(const Valor& v) {
    // Doubles get two decimals, so 100.5 gives "100.50". Dates use the Brazilian form, texts have
    // their control bytes escaped, and integers are written in decimal; any other alternative
    // gives an empty cell.
    if (const auto* d = std::get_if<double>(&v)) {
        char b[48];
        std::snprintf(b, sizeof b, "%.2f", *d);
        return b;
    }
    if (const auto* dt = std::get_if<Data>(&v)) return dt->brasileira();
    if (const auto* t = std::get_if<std::string>(&v)) return texto::EscapaControles(*t);  // bytes of the file
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return {};
}

void escreveTabela(ClientDataSet& itens, std::ostream& saida, const std::vector<std::string>& escolhidas) {
    static constexpr std::string_view kColunas[] = {"LINHA",
                                                    "SEU_NUMERO",
                                                    "NOSSO_NUMERO",
                                                    "SEQUENCIAL_TITULO_RECEBER",
                                                    "CODIGO_OCORRENCIA",
                                                    "DATA_MOVIMENTO",
                                                    "DATA_CREDITO",
                                                    "VALOR_PAGO",
                                                    "VALOR_DESPESA",
                                                    "EXECUTA_MOV_BANCARIO",
                                                    "MOTIVO_REJEICAO",
                                                    "OBS_IMPORTACAO"};
    std::vector<int> indices;
    // Row 0 is the header. Every row is kept in memory because the widths depend on all of them.
    std::vector<std::vector<std::string>> linhas(1);
    std::vector<std::string_view> nomes(std::begin(kColunas), std::end(kColunas));
    // Chosen columns replace the default list entirely.
    if (!escolhidas.empty()) nomes.assign(escolhidas.begin(), escolhidas.end());
    for (const std::string_view c : nomes) {
        // A column the dataset lacks gets index -1; its header stays and its cells are empty.
        indices.push_back(itens.indice(c));
        linhas[0].emplace_back(c);
    }
    // Iterating with First and Next moves the dataset's cursor.
    for (bool ha = itens.First(); ha; ha = itens.Next()) {
        linhas.emplace_back();
        for (const int i : indices) linhas.back().push_back(i < 0 ? std::string() : tabela(itens.valor(i)));
    }
    std::vector<std::size_t> largura(indices.size(), 0);
    // Widths come from texto::comprimento, not from byte counts.
    for (const auto& l : linhas)
        for (std::size_t k = 0; k < l.size(); ++k)
            largura[k] = std::max(largura[k], texto::comprimento(l[k]));
    for (const auto& l : linhas) {
        std::string s;
        for (std::size_t k = 0; k < l.size(); ++k) {
            s += l[k];
            // Each cell except the last is padded to its column width plus two spaces.
            if (k + 1 < l.size()) s.append(largura[k] - texto::comprimento(l[k]) + 2, ' ');
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        saida << s << '\n';
    }
}

}  // namespace

FormatoItens formatoItens(std::string_view nome) {
    // An empty name selects the table.
    if (nome.empty() || nome == "tabela") return FormatoItens::Tabela;
    if (nome == "json") return FormatoItens::Json;
    if (nome == "csv") return FormatoItens::Csv;
    throw std::invalid_argument("formato desconhecido: " + std::string(nome) + " (tabela, json ou csv)");
}

std::vector<std::string> colunasEscolhidas(std::string_view lista) {
    std::vector<std::string> r;
    // Each piece between commas is trimmed and upper-cased. Empty pieces are skipped, so "a,,b"
    // gives A, B, and " , " gives an empty list, which means the default columns.
    while (!lista.empty()) {
        const std::size_t virgula = lista.find(',');
        const std::string nome = texto::MaiusculasAscii(texto::Apara(lista.substr(0, virgula)));
        // With no comma left, this piece was the last one.
        lista = virgula == std::string_view::npos ? std::string_view() : lista.substr(virgula + 1);
        if (nome.empty()) continue;
        if (!colunaImpressa(nome))
            throw std::invalid_argument(
                "coluna desconhecida em --colunas: " + nome +
                " (use os nomes das colunas do item de retorno, separados por vírgula)");
        r.push_back(nome);
    }
    return r;
}

struct SaidaItens::Impl {
    // Members are built before the body runs, so an unknown column in indicesDe throws before the
    // format check below.
    Impl(const ClientDataSet& itens, FormatoItens f, const std::vector<std::string>& colunas,
         std::FILE* arquivo, std::ostream* fluxo)
        : buffer(arquivo, fluxo), json(f == FormatoItens::Json), indices(indicesDe(itens, colunas)) {
        // Tabela is rejected here; escreveItens prints the table separately.
        if (f != FormatoItens::Json && f != FormatoItens::Csv)
            throw std::invalid_argument("a saída item a item é em json ou csv");
        // Keys and the header are built once. For columns A and B the keys are "A": and ,"B":, and
        // the header is "A,B\n".
        for (std::size_t k = 0; k < indices.size(); ++k) {
            maiorIndice = std::max(maiorIndice, indices[k]);
            const std::string& nome = itens.campo(indices[k]).nome;
            chaves.push_back(std::string(k == 0 ? "" : ",") + "\"" + nome + "\":");
            if (k > 0) cabecalho += ',';
            cabecalho += nome;
        }
        cabecalho += '\n';
    }

    void csvCabecalho() {
        // The header is written once, lazily, on the first item or in conclui.
        if (cabecalhoEscrito) return;
        cabecalhoEscrito = true;
        buffer.texto(cabecalho);
    }

    Buffer buffer;
    bool json;
    std::vector<int> indices;
    int maiorIndice = -1;  // of `indices`: the dataset must still have that column
    std::vector<std::string> chaves;  // JSON: ,"NAME": (no comma before the first)
    std::string cabecalho;            // CSV
    bool cabecalhoEscrito = false;
};

SaidaItens::SaidaItens(const ClientDataSet& itens, FormatoItens formato,
                       const std::vector<std::string>& colunas, std::FILE* saida)
    : m(std::make_unique<Impl>(itens, formato, colunas, saida, nullptr)) {}

SaidaItens::SaidaItens(const ClientDataSet& itens, FormatoItens formato,
                       const std::vector<std::string>& colunas, std::ostream& saida)
    : m(std::make_unique<Impl>(itens, formato, colunas, nullptr, &saida)) {}

SaidaItens::~SaidaItens() = default;

void SaidaItens::item(const ClientDataSet& itens) {
    // The row must still reach the largest chosen index; otherwise the throw happens before
    // anything is written.
    if (itens.FieldCount() <= m->maiorIndice) throw std::invalid_argument("o conjunto de itens mudou de colunas");
    Buffer& b = m->buffer;
    const ClientDataSet::LinhaVista l = itens.linhaVista();
    if (m->json) {
        b.caractere('{');
        bool primeira = true;
        // A row that does not exist prints "{}".
        for (std::size_t k = 0; l.existe() && k < m->indices.size(); ++k) {
            const int i = m->indices[k];
            if (l.nulo(i)) continue;  // null columns are left out
            // The first key printed loses its leading comma. If column 0 is null and B comes
            // first, ,"B": becomes "B":.
            b.texto(primeira ? std::string_view(m->chaves[k]).substr(k == 0 ? 0 : 1)
                             : std::string_view(m->chaves[k]));
            primeira = false;
            valor(b, l, i, true);
        }
        b.texto("}\n");
        return;
    }
    m->csvCabecalho();
    for (std::size_t k = 0; k < m->indices.size(); ++k) {
        if (k > 0) b.caractere(',');
        // A missing row still gets its commas, so the field count stays the same.
        if (l.existe()) valor(b, l, m->indices[k], false);
    }
    b.caractere('\n');
}

void SaidaItens::conclui() {
    // A CSV output with no items still gets its header. The flush is required because nothing else
    // writes out the buffer.
    if (!m->json) m->csvCabecalho();
    m->buffer.descarrega();
}

void escreveItens(ClientDataSet& itens, FormatoItens formato, std::ostream& saida,
                  const std::vector<std::string>& colunas) {
    // The table needs every row at once; the other formats reuse the item-by-item writer.
    if (formato == FormatoItens::Tabela) return escreveTabela(itens, saida, colunas);
    SaidaItens s(itens, formato, colunas, saida);
    for (bool ha = itens.First(); ha; ha = itens.Next()) s.item(itens);
    s.conclui();
}

}  // namespace quelvora::ferramenta
