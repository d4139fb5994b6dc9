// "quelvora inspecionar": any bank file the library knows shown record by record and field by
// field, with the writers' and readers' own tables: positions, picture, raw text, decoded value,
// the field's name, and a mark on every field that breaks its picture. The file is read line by
// line, so a file of any size is shown with constant memory.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <stdexcept>

#include "arquivo_cnab.hpp"
#include "cnab/inspecao.hpp"
#include "comandos.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"

namespace quelvora::ferramenta {
namespace {

using namespace cnab::inspecao;

std::string picture(const CampoDescrito& c) {
    const bool digitos = c.pic == cnab::Pic::Num || c.pic == cnab::Pic::Zero || c.pic == cnab::Pic::Zeros;
    return std::string(digitos ? "9(" : "X(") + std::to_string(c.len) + ")";
}

std::string posicoes(const CampoDescrito& c) {
    char t[16];
    std::snprintf(t, sizeof t, "%03u-%03u", unsigned(c.pos), unsigned(c.pos + c.len - 1));
    return t;
}

// `s` as a JSON string, appended to `out`; only the characters JSON requires are escaped.
constexpr std::array<bool, 256> kEscapa = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 0x20; ++b) t[static_cast<std::size_t>(b)] = true;
    t['"'] = t['\\'] = true;
    return t;
}();

// Whether any of 8 bytes is a control character, a quote or a backslash (bit tricks over a word).
bool escapaAlgum(std::uint64_t x) {
    constexpr std::uint64_t k01 = 0x0101010101010101ULL, k80 = 0x8080808080808080ULL;
    auto zero = [&](std::uint64_t v) { return (v - k01) & ~v & k80; };
    const std::uint64_t menor20 = (x - 0x20 * k01) & ~x & k80;
    return (menor20 | zero(x ^ (0x22 * k01)) | zero(x ^ (0x5C * k01))) != 0;
}

void json(std::string_view s, std::string& out) {
    out.push_back('"');
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {  // the long stretches that need no escape, a word at a time
        std::uint64_t x;
        std::memcpy(&x, s.data() + i, 8);
        if (escapaAlgum(x)) break;
    }
    std::size_t de = 0;
    for (; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (!kEscapa[b]) continue;
        out.append(s.substr(de, i - de));
        if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(b));
        } else {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", b);
            out.append(u);
        }
        de = i + 1;
    }
    out.append(s.substr(de));
    out.push_back('"');
}

void preenche(std::string_view s, std::size_t largura, std::string& out) {
    out.append(s);
    const std::size_t n = texto::comprimento(s);
    if (n < largura) out.append(largura - n, ' ');
}

void numero(long n, std::string& out) {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, n);
    out.append(b, r.ptr);
}

// The kinds of field whose decoded value says more than the raw text.
bool decodificado(Sentido s) {
    return s == Sentido::Data || s == Sentido::Valor || s == Sentido::Documento || s == Sentido::Motivos;
}

// Standard output through one buffer, written in large blocks.
class Saida {
public:
    ~Saida() { descarrega(); }
    std::string& texto() { return m_texto; }
    void talvezDescarregue() {
        if (m_texto.size() >= kBloco) descarrega();
    }
    void descarrega() {
        if (!m_texto.empty()) std::fwrite(m_texto.data(), 1, m_texto.size(), stdout);
        m_texto.clear();
    }

private:
    static constexpr std::size_t kBloco = 1 << 16;
    std::string m_texto;
};

// What every line of a record repeats, built once per record of the layout: the table's columns
// up to the raw text, and the JSON keys up to the raw text.
struct Rotulos {
    std::string cabecalho;             // table: "nome (400 posições)"
    std::string nomeJson;              // JSON: the record's name, quoted
    std::vector<std::string> tabela;   // "  071-082  X(12)   nosso número ... ["
    std::vector<std::string> campos;   // "{\"posicao\":71,...,\"bruto\":"
};

std::vector<Rotulos> rotulos(const LayoutDescrito& layout) {
    std::vector<Rotulos> todos;
    for (const FormaDescrita& f : layout.formas) {
        Rotulos r;
        r.cabecalho = f.nome + " (" + std::to_string(f.comprimento) + " posições)\n";
        json(f.nome, r.nomeJson);
        for (const CampoDescrito& c : f.campos) {
            std::string t = "  " + posicoes(c) + "  ";
            preenche(picture(c), 7, t);
            t += ' ';
            preenche(c.nome, 32, t);
            t += " [";
            r.tabela.push_back(std::move(t));
            std::string j = "{\"posicao\":" + std::to_string(c.pos) + ",\"tamanho\":" + std::to_string(c.len) + ",\"picture\":";
            json(picture(c), j);
            j += ",\"campo\":";
            json(c.nome, j);
            j += ",\"bruto\":";
            r.campos.push_back(std::move(j));
        }
        todos.push_back(std::move(r));
    }
    return todos;
}

void tabela(const RegistroLido& r, const Rotulos* rot, std::string& s) {
    s.append("\nLinha ");
    numero(r.linha, s);
    s.append(": ");
    if (rot == nullptr) s.append("registro que o layout não conhece\n");
    else s.append(rot->cabecalho);
    for (const std::string& d : r.defeitos) s.append("  ! ").append(d).append("\n");
    for (std::size_t i = 0; i < r.campos.size(); ++i) {
        const CampoLido& c = r.campos[i];
        s.append(rot->tabela[i]).append(c.bruto).append("]");
        if (decodificado(c.campo->sentido) && !c.valor.empty()) s.append("  ").append(c.valor);
        if (!c.defeito.empty()) s.append("  ! ").append(c.defeito);
        s.push_back('\n');
    }
}

// Printable ASCII without quote or backslash: any text cut from such a line goes into JSON as it is.
constexpr std::array<bool, 256> kSeguro = [] {
    std::array<bool, 256> t{};
    for (std::size_t b = 0x20; b < 0x7F; ++b) t[b] = b != '"' && b != '\\';
    return t;
}();

bool seguro(std::string_view linha) {
    bool ok = true;
    for (const char ch : linha) ok &= kSeguro[static_cast<unsigned char>(ch)];
    return ok;
}

void aspas(std::string_view texto, std::string& s) {
    s.push_back('"');
    s.append(texto);
    s.push_back('"');
}

// Copies `t` at `p` and returns the position after it.
char* copia(char* p, std::string_view t) {
    std::memcpy(p, t.data(), t.size());
    return p + t.size();
}

// The JSON object of a line that needs no escape and has no defect (the common line), written
// straight into room reserved at once for it.
void jsonLinhaSimples(const RegistroLido& r, const Rotulos& rot, std::string& s) {
    constexpr std::string_view kValor = "\",\"valor\":\"", kFim = "\",\"defeito\":null}";
    std::size_t n = 64 + rot.nomeJson.size();
    for (std::size_t i = 0; i < r.campos.size(); ++i)
        n += rot.campos[i].size() + r.campos[i].bruto.size() + r.campos[i].valor.size() + kValor.size() + kFim.size() + 3;
    const std::size_t antes = s.size();
    s.resize(antes + n);
    char* p = s.data() + antes;
    p = copia(p, "{\"linha\":");
    p = std::to_chars(p, p + 24, r.linha).ptr;
    p = copia(p, ",\"registro\":");
    p = copia(p, rot.nomeJson);
    p = copia(p, ",\"defeitos\":[],\"campos\":[");
    for (std::size_t i = 0; i < r.campos.size(); ++i) {
        if (i) *p++ = ',';
        p = copia(p, rot.campos[i]);
        *p++ = '"';
        p = copia(p, r.campos[i].bruto);
        p = copia(p, kValor);
        p = copia(p, r.campos[i].valor);
        p = copia(p, kFim);
    }
    p = copia(p, "]}\n");
    s.resize(static_cast<std::size_t>(p - s.data()));
}

// One JSON object per line of the file. `linhaSegura`: the line needs no escape (seguro()); the
// decoded values the library writes itself (amounts, dates, documents, numbers) never need one.
void jsonLinha(const RegistroLido& r, const Rotulos* rot, bool linhaSegura, std::string& s) {
    if (linhaSegura && rot != nullptr && r.defeitos.empty() &&
        std::all_of(r.campos.begin(), r.campos.end(), [](const CampoLido& c) {
            return c.defeito.empty() && c.campo->sentido != Sentido::Motivos;
        })) {
        jsonLinhaSimples(r, *rot, s);
        return;
    }
    s.append("{\"linha\":");
    numero(r.linha, s);
    s.append(",\"registro\":");
    if (rot != nullptr) s.append(rot->nomeJson);
    else s.append("null");
    s.append(",\"defeitos\":[");
    for (std::size_t i = 0; i < r.defeitos.size(); ++i) {
        if (i) s.push_back(',');
        json(r.defeitos[i], s);
    }
    s.append("],\"campos\":[");
    for (std::size_t i = 0; i < r.campos.size(); ++i) {
        const CampoLido& c = r.campos[i];
        if (i) s.push_back(',');
        s.append(rot->campos[i]);
        if (linhaSegura) aspas(c.bruto, s);
        else json(c.bruto, s);
        s.append(",\"valor\":");
        if (linhaSegura && c.campo->sentido != Sentido::Motivos) aspas(c.valor, s);
        else json(c.valor, s);
        s.append(",\"defeito\":");
        if (c.defeito.empty()) s.append("null");
        else json(c.defeito, s);
        s.push_back('}');
    }
    s.append("]}\n");
}

}  // namespace

int inspecionar(const Argumentos& args) {
    const ArgumentosArquivo a = argumentosArquivo(args, {"--layout", "--linha", "--formato"});
    const std::string formato = a.opcao("--formato").empty() ? "tabela" : a.opcao("--formato");
    if (formato != "tabela" && formato != "json")
        throw std::invalid_argument("formato \"" + formato + "\" desconhecido (use tabela ou json)");
    long so = 0;
    if (const std::string n = a.opcao("--linha"); !n.empty()) {
        try {
            so = std::stol(n);
        } catch (const std::exception&) {
            so = 0;
        }
        if (so <= 0) throw std::invalid_argument("--linha espera o número de uma linha do arquivo, não \"" + n + "\"");
    }
    const Escolha e = escolheLayout(a.arquivo, a.opcao("--layout"));
    Saida saida;
    std::string& s = saida.texto();
    if (formato == "tabela") {
        s.append("Arquivo: ").append(a.arquivo).append("\n");
        s.append("Reconhecido: ").append(e.reconhecimento.formato).append(", ");
        s.append(e.reconhecimento.retorno ? "retorno" : "remessa").append(", banco ").append(e.reconhecimento.banco).append("\n");
        s.append("Layout: ").append(e.layout->nome()).append("\n");
        if (!e.layout->completo)
            s.append("(o leitor descreve apenas os campos do detalhe que lê)\n");
        if (!e.alternativas.empty()) s.append("Também servem: ").append(e.alternativas).append(" (escolha com --layout)\n");
    }
    const std::vector<Rotulos> rot = rotulos(*e.layout);
    cnab::inspecao::LinhasArquivo arquivo(a.arquivo);
    std::string linha;
    RegistroLido r;
    bool crlf = false;
    long n = 0;
    while (arquivo.proxima(linha, crlf)) {
        ++n;
        if (so != 0 && n != so) continue;
        inspeciona(*e.layout, linha, n, r);
        if (!crlf) r.defeitos.emplace_back("a linha não termina em CR LF");
        const Rotulos* f = r.forma ? &rot[static_cast<std::size_t>(r.forma - e.layout->formas.data())] : nullptr;
        if (formato == "json") jsonLinha(r, f, seguro(linha), s);
        else tabela(r, f, s);
        saida.talvezDescarregue();
        if (so != 0) break;
    }
    saida.descarrega();
    if (so > n) throw ErroArquivo("O arquivo \"" + a.arquivo + "\" tem " + std::to_string(n) + " linhas; não há linha " +
                                  std::to_string(so) + ".");
    return 0;
}

}  // namespace quelvora::ferramenta
