// Reading a context file into a remittance context with in-memory queries. A quick pass over the
// file, read in pieces, finds its outline (estrutura_json.cpp); the rest of the root object is then
// parsed as one small document and each row on its own, with simdjson's on-demand parser, as a
// second reading brings the rows by. A file the quick pass does not take, or where any of those
// parts is malformed, is read whole and parsed as one document (twice over: first the members and
// their row counts, then the rows), which also gives the error message that names the line. Either
// way the texts of a query's rows are copied one after the other into a buffer of the query's own.
#include "contexto_json.hpp"
#include "comandos.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "estrutura_json.hpp"
#include "memoria_grande.hpp"
#include "quelvora/erros.hpp"
#include "text/erro_sistema.hpp"

namespace quelvora::ferramenta {

// Where the text comes from: a file, read in pieces at given places, or a text in memory.
struct ContextoJson::Fonte {
    std::string caminho;
    int fd = -1;
    std::size_t tamanho = 0;
    simdjson::padded_string conteudo;  // without a file; with one, once it is read whole
    // The room a file is read through, a piece at a time, by both passes over it.
    std::vector<char, AlocadorGrande<char>> pedaco;

    Fonte() = default;
    Fonte(const Fonte&) = delete;
    Fonte& operator=(const Fonte&) = delete;
    ~Fonte() {
        if (fd >= 0) ::close(fd);
    }

    [[noreturn]] void falha(int codigo) const {
        throw Erro("Não foi possível ler o arquivo de contexto \"" + caminho + "\": " + texto::descreveErroSistema(codigo) + ".");
    }
    // The `n` bytes at `de` into `destino` (a file that ends sooner than it did is a read error).
    void le(char* destino, std::size_t de, std::size_t n) const {
        if (fd < 0) {
            std::memcpy(destino, conteudo.data() + de, n);
            return;
        }
        while (n > 0) {
            const ssize_t lidos = ::pread(fd, destino, n, static_cast<off_t>(de));
            if (lidos < 0 && errno == EINTR) continue;
            if (lidos <= 0) falha(lidos < 0 ? errno : EIO);
            destino += lidos;
            de += static_cast<std::size_t>(lidos);
            n -= static_cast<std::size_t>(lidos);
        }
    }
    // The whole text, followed by the parser's padding (a file is read into `conteudo`).
    const simdjson::padded_string& inteiro() {
        if (fd >= 0) {
            conteudo = simdjson::padded_string(tamanho);
            le(conteudo.data(), 0, tamanho);
        }
        return conteudo;
    }
};

namespace {

namespace od = simdjson::ondemand;

struct Membro {
    const char* nome;
    RowSource* TF_ArquivoRemessaDetalhe::*campo;
};
constexpr Membro kMembros[] = {
    {"qryRemessaCNAB400", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
    {"Q_ArquivoItau", &TF_ArquivoRemessaDetalhe::Q_ArquivoItau},
    {"Q_ArquivoReal", &TF_ArquivoRemessaDetalhe::Q_ArquivoReal},
    {"Q_BradescoRegistro7", &TF_ArquivoRemessaDetalhe::Q_BradescoRegistro7},
    {"Q_Parametros", &TF_ArquivoRemessaDetalhe::Q_Parametros},
    {"Q_Banco", &TF_ArquivoRemessaDetalhe::Q_Banco},
    {"Q_DigitoKobold", &TF_ArquivoRemessaDetalhe::Q_DigitoKobold},
    {"Q_ObservacaoBoleto", &TF_ArquivoRemessaDetalhe::Q_ObservacaoBoleto},
    {"Q_NotaTitulo", &TF_ArquivoRemessaDetalhe::Q_NotaTitulo},
    {"Q_PedidoTitulo", &TF_ArquivoRemessaDetalhe::Q_PedidoTitulo},
    {"Q_ClienteAgenteTitulo", &TF_ArquivoRemessaDetalhe::Q_ClienteAgenteTitulo},
    {"Q_MensagemBoleto", &TF_ArquivoRemessaDetalhe::Q_MensagemBoleto},
};

const Membro* membro(std::string_view chave) {
    for (const Membro& m : kMembros)
        if (chave == m.nome) return &m;
    return nullptr;
}

bool mesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Values that name the same key: equal texts, or the same whole number ("0047" and "47").
bool mesmoValor(std::string_view a, std::string_view b) {
    auto numero = [](std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        bool digitos = !v.empty();
        for (const char c : v) digitos = digitos && c >= '0' && c <= '9';
        if (!digitos) return std::string(v);
        while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
        return "#" + std::string(v);
    };
    return numero(a) == numero(b);
}

[[noreturn]] void invalido(const std::string& motivo) { throw Erro("Arquivo de contexto inválido: " + motivo); }

// Where a column's text of a row lies in its query's texts, or null.
struct Celula {
    std::uint32_t de = 0;
    std::uint32_t tam = kNulo;
    static constexpr std::uint32_t kNulo = 0xFFFFFFFFu;
};

// A query of a context file. Its rows are its result whatever parameters are set, except that a
// row holding a column named after a parameter (case ignored) is part of the result only when that
// column has the parameter's value: so one member can hold a lookup's answer for several keys.
class ConsultaJson final : public RowSource {
public:
    explicit ConsultaJson(std::string nome) : m_nome(std::move(nome)) { m_inicio.push_back(0); }

    std::string_view name() const override { return m_nome; }
    void setParam(std::string_view nome, std::string_view valor) override {
        for (int i = 0; i < columnCount(); ++i)
            if (mesmoNome(columnName(i), nome)) {
                auto it = std::find_if(m_filtros.begin(), m_filtros.end(), [i](const auto& f) { return f.first == i; });
                if (it != m_filtros.end()) it->second = std::string(valor);
                else m_filtros.emplace_back(i, std::string(valor));
            }
    }
    void close() override { m_filtros.clear(); }
    bool first() override {
        m_atual = 0;
        return m_atual < linhas() && passaOuAvanca();
    }
    bool next() override {
        if (m_atual < linhas()) ++m_atual;
        return m_atual < linhas() && passaOuAvanca();
    }
    int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    std::string_view columnName(int i) const override { return m_colunas[static_cast<std::size_t>(i)]; }
    int columnIndex(std::string_view nome) const override {
        for (std::size_t i = 0; i < m_colunas.size(); ++i)
            if (mesmoNome(m_colunas[i], nome)) return static_cast<int>(i);
        return -1;
    }
    std::string_view value(int i) const override {
        const Celula* c = celula(i);
        if (c == nullptr || c->tam == Celula::kNulo) return {};
        return {m_textos.data() + c->de, c->tam};
    }
    bool isNull(int i) const override {
        const Celula* c = celula(i);
        return c == nullptr || c->tam == Celula::kNulo;
    }

    // -- building --
    std::size_t linhas() const { return m_inicio.size() - 1; }
    // Starts a row: every column null.
    void novaLinha() { m_celulas.resize(m_celulas.size() + m_colunas.size()); }
    void fechaLinha() { m_inicio.push_back(m_celulas.size()); }
    // Room for `linhas` rows as wide as the first: the cells are not copied as they grow.
    void reserva(std::size_t linhas) {
        m_celulas.reserve(linhas * m_colunas.size());
        m_inicio.reserve(linhas + 1);
    }
    // Room for about `bytes` of texts (those of the rows' file text, at most).
    void reservaTextos(std::size_t bytes) { m_textos.reserve(bytes); }
    // A cell holding `texto`, kept after the texts before it.
    Celula guarda(std::string_view texto) {
        if (texto.size() >= Celula::kNulo - m_textos.size()) invalido("o arquivo tem textos demais em " + m_nome + ".");
        const Celula c{static_cast<std::uint32_t>(m_textos.size()), static_cast<std::uint32_t>(texto.size())};
        m_textos.append(texto);
        return c;
    }
    // The column of the `j`th key of the row being built: the `j`th column of the row before when
    // the key is the same (rows usually list their columns in one order), else found or added.
    int coluna(od::field& campo, std::size_t j) {
        if (j < m_previstas.size() && m_previstas[j] >= 0 &&
            campo.key().unsafe_is_equal(m_colunas[static_cast<std::size_t>(m_previstas[j])]))
            return m_previstas[j];
        std::string_view chave;
        if (campo.unescaped_key().get(chave)) invalido("uma chave de " + m_nome + " não é um texto JSON válido.");
        int c;
        if (auto it = m_porNome.find(std::string(chave)); it != m_porNome.end()) {
            c = it->second;
        } else {
            c = static_cast<int>(m_colunas.size());
            m_colunas.emplace_back(chave);
            m_porNome.emplace(std::string(chave), c);
            m_celulas.emplace_back();  // the row being built is the last one: it gains the column
        }
        const bool comparavel = chave.find_first_of("\"\\") == std::string_view::npos;
        if (m_previstas.size() <= j) m_previstas.resize(j + 1, -1);
        m_previstas[j] = comparavel ? c : -1;
        return c;
    }
    Celula& celulaNova(int coluna) { return m_celulas[m_inicio.back() + static_cast<std::size_t>(coluna)]; }

private:
    const Celula* celula(int i) const {
        if (m_atual >= linhas()) return nullptr;
        const std::size_t de = m_inicio[m_atual] + static_cast<std::size_t>(i);
        return de < m_inicio[m_atual + 1] ? &m_celulas[de] : nullptr;
    }
    bool passa() const {
        for (const auto& [coluna, valor] : m_filtros)
            if (!mesmoValor(value(coluna), valor)) return false;
        return true;
    }
    bool passaOuAvanca() {
        while (!passa()) {
            ++m_atual;
            if (m_atual >= linhas()) return false;
        }
        return true;
    }

    std::string m_nome;
    std::vector<std::string> m_colunas;
    std::unordered_map<std::string, int> m_porNome;
    std::vector<int> m_previstas;
    std::vector<Celula, AlocadorGrande<Celula>> m_celulas;  // the rows one after the other
    std::basic_string<char, std::char_traits<char>, AlocadorGrande<char>> m_textos;
    std::vector<std::size_t> m_inicio;  // first cell of each row, and the end of the last
    std::vector<std::pair<int, std::string>> m_filtros;
    std::size_t m_atual = 0;
};

// A query of a context file that fails when it runs, with the database's message: {"erro": "..."}.
class ConsultaComErro final : public RowSource {
public:
    ConsultaComErro(std::string nome, std::string erro) : m_nome(std::move(nome)), m_erro(std::move(erro)) {}
    std::string_view name() const override { return m_nome; }
    void open() override { throw Erro(m_erro); }
    bool first() override { throw Erro(m_erro); }
    bool next() override { return false; }
    int columnCount() const override { return 0; }
    std::string_view columnName(int) const override { return {}; }
    int columnIndex(std::string_view) const override { return -1; }
    std::string_view value(int) const override { return {}; }
    bool isNull(int) const override { return true; }

private:
    std::string m_nome;
    std::string m_erro;
};

// A reading: the parser, the document being read (the whole file, the rest of its root object,
// or one row) and the error messages that name the line.
class Leitura {
public:
    // Starts reading `tamanho` bytes at `texto`, readable up to `capacidade` bytes.
    void abre(const char* texto, std::size_t tamanho, std::size_t capacidade) {
        m_texto = texto;
        m_tamanho = tamanho;
        m_aberto = false;
        if (m_parser.iterate(texto, tamanho, capacidade).get(m_doc)) invalido("o conteúdo não é um JSON válido.");
        m_aberto = true;
    }
    void abre(const simdjson::padded_string& texto) { abre(texto.data(), texto.size(), texto.size() + simdjson::SIMDJSON_PADDING); }

    [[noreturn]] void malformado() {
        const char* onde = nullptr;
        std::string linha;
        if (m_aberto && !m_doc.current_location().get(onde) && onde >= m_texto && onde <= m_texto + m_tamanho)
            linha = " perto da linha " + std::to_string(1 + std::count(m_texto, onde, '\n'));
        invalido("o conteúdo não é um JSON válido" + linha + ".");
    }
    template <class T>
    T ok(simdjson::simdjson_result<T>&& r) {
        T v{};
        if (std::move(r).get(v)) malformado();
        return v;
    }

    od::object raiz() {
        od::object o;
        const auto erro = m_doc.get_object().get(o);
        if (erro == simdjson::INCORRECT_TYPE) invalido("o conteúdo deveria ser um objeto.");
        if (erro) malformado();
        return o;
    }
    void recomeca() { m_doc.rewind(); }
    // Nothing but blanks after the object.
    void confereFim() {
        const char* depois = nullptr;
        if (!m_doc.current_location().get(depois)) malformado();
    }

    // A member's value: {"erro": "..."} or nothing.
    std::optional<std::string> erroDe(od::value& v) {
        od::object o;
        if (v.get_object().get(o)) return std::nullopt;
        std::optional<std::string> erro;
        std::size_t chaves = 0;
        for (auto c : o) {
            od::field f = ok(std::move(c));
            std::string_view chave = ok(f.unescaped_key());
            ++chaves;
            std::string_view texto;
            if (chave == "erro" && !f.value().get_string().get(texto)) erro = std::string(texto);
        }
        return chaves == 1 ? erro : std::nullopt;
    }

    // The value of a cell, kept in the query's texts: a text (decoded when it has escapes), a
    // number written as text, or null.
    Celula celula(od::value& v, ConsultaJson& q, int coluna) {
        const od::json_type tipo = ok(v.type());
        switch (tipo) {
            case od::json_type::null:
                if (!ok(v.is_null())) malformado();
                return {};
            case od::json_type::string: {
                std::string_view bruto = v.raw_json_token();
                while (!bruto.empty() && (bruto.back() == ' ' || bruto.back() == '\n' || bruto.back() == '\r' || bruto.back() == '\t'))
                    bruto.remove_suffix(1);
                if (bruto.size() < 2 || bruto.front() != '"' || bruto.back() != '"') malformado();
                const std::string_view dentro = bruto.substr(1, bruto.size() - 2);
                if (std::memchr(dentro.data(), '\\', dentro.size()) == nullptr) return q.guarda(dentro);
                return q.guarda(ok(v.get_string()));
            }
            case od::json_type::number: {
                const double d = ok(v.get_double());
                char b[64];
                if (std::floor(d) == d && std::fabs(d) < 9.0e15)
                    std::snprintf(b, sizeof b, "%lld", static_cast<long long>(d));
                else
                    std::snprintf(b, sizeof b, "%.15g", d);
                return q.guarda(b);
            }
            default:
                invalido(std::string(q.name()) + "." + std::string(q.columnName(coluna)) + " deveria ser texto ou null.");
        }
    }

private:
    od::parser m_parser;
    od::document m_doc;
    const char* m_texto = nullptr;
    std::size_t m_tamanho = 0;
    bool m_aberto = false;
};

// One row of a query, from its object; `quantas` rows are expected.
void linha(Leitura& leitura, ConsultaJson& q, od::object& o, std::size_t quantas) {
    q.novaLinha();
    std::size_t j = 0;
    for (auto c : o) {
        od::field f = leitura.ok(std::move(c));
        const int coluna = q.coluna(f, j++);
        od::value v = f.value();
        q.celulaNova(coluna) = leitura.celula(v, q, coluna);
    }
    q.fechaLinha();
    if (q.linhas() == 1) q.reserva(quantas);
}

// The rows of a query member, read from the document.
std::unique_ptr<ConsultaJson> linhas(Leitura& leitura, std::string nome, od::array& lista, std::size_t quantas) {
    auto q = std::make_unique<ConsultaJson>(std::move(nome));
    for (auto elemento : lista) {
        od::value v = leitura.ok(std::move(elemento));
        od::object o;
        const auto erro = v.get_object().get(o);
        if (erro == simdjson::INCORRECT_TYPE) invalido("cada linha de " + std::string(q->name()) + " deveria ser um objeto.");
        if (erro) leitura.malformado();
        linha(leitura, *q, o, quantas);
    }
    return q;
}

// A window on the text for reading the rows in order, a piece at a time: the bytes asked for,
// followed by the parser's padding, in a buffer that moves forward through the text.
class Janela {
public:
    explicit Janela(ContextoJson::Fonte& fonte) : m_fonte(fonte), m_buffer(fonte.pedaco) {}

    // The bytes [de, ate) of the text; `de` never goes back from one call to the next.
    const char* trecho(std::size_t de, std::size_t ate) {
        if (m_fonte.fd < 0) return m_fonte.conteudo.data() + de;
        if (ate > m_ate) {
            if (de >= m_ate) {
                m_de = m_ate = de;
            } else {  // keep what is still to be used, and read on after it
                std::memmove(m_buffer.data(), m_buffer.data() + (de - m_de), m_ate - de);
                m_de = de;
            }
            const std::size_t falta = std::max(ate - m_de, std::min(kTrecho, m_fonte.tamanho));
            if (m_buffer.size() < falta + simdjson::SIMDJSON_PADDING) m_buffer.resize(falta + simdjson::SIMDJSON_PADDING);
            const std::size_t ler = std::min(m_buffer.size() - simdjson::SIMDJSON_PADDING - (m_ate - m_de), m_fonte.tamanho - m_ate);
            m_fonte.le(m_buffer.data() + (m_ate - m_de), m_ate, ler);
            m_ate += ler;
        }
        return m_buffer.data() + (de - m_de);
    }
    // How many bytes can be read from `p`, a place in the last piece given.
    std::size_t legiveis(const char* p) const {
        if (m_fonte.fd < 0) return m_fonte.conteudo.size() + simdjson::SIMDJSON_PADDING - static_cast<std::size_t>(p - m_fonte.conteudo.data());
        return m_buffer.size() - static_cast<std::size_t>(p - m_buffer.data());
    }

    static constexpr std::size_t kTrecho = std::size_t{4} << 20;

private:
    const ContextoJson::Fonte& m_fonte;
    std::vector<char, AlocadorGrande<char>>& m_buffer;
    std::size_t m_de = 0;   // the buffer holds the text from m_de
    std::size_t m_ate = 0;  // up to m_ate
};

// The outline of the text: the file read through once in pieces.
std::optional<EstruturaJson> contorno(ContextoJson::Fonte& fonte) {
    ContornoJson c;
    if (fonte.fd < 0) {
        c.trecho(fonte.conteudo.data(), fonte.conteudo.size());
        return c.conclui();
    }
    std::vector<char, AlocadorGrande<char>>& buffer = fonte.pedaco;  // with the room the rows' pass adds
    buffer.reserve(std::min(Janela::kTrecho, fonte.tamanho) + simdjson::SIMDJSON_PADDING);
    buffer.resize(std::min(Janela::kTrecho, fonte.tamanho));
    for (std::size_t de = 0; de < fonte.tamanho; de += buffer.size()) {
        const std::size_t n = std::min(buffer.size(), fonte.tamanho - de);
        fonte.le(buffer.data(), de, n);
        c.trecho(buffer.data(), n);
    }
    return c.conclui();
}

// The rows of a query member found by the outline, each read as a document of its own.
std::unique_ptr<ConsultaJson> linhasPorPartes(Leitura& porLinha, std::string nome, const EstruturaJson::Lista& lista, Janela& janela) {
    auto q = std::make_unique<ConsultaJson>(std::move(nome));
    q->reservaTextos(lista.fecha - lista.abre);
    for (const EstruturaJson::Linha& l : lista.linhas) {
        const char* texto = janela.trecho(l.inicio, l.fim + 1);
        porLinha.abre(texto, l.fim - l.inicio + 1, janela.legiveis(texto));
        od::object o = porLinha.raiz();
        linha(porLinha, *q, o, lista.linhas.size());
    }
    return q;
}

// What the first pass over the root object finds: the layout index, the row count of each query
// member, and how many members are arrays.
struct Resumo {
    std::optional<int> layout;
    std::map<std::string, std::size_t> quantas;
    std::size_t listas = 0;
};

// The first pass: `conta(array, k)` gives the row count of the kth member that is an array.
template <class Conta>
Resumo resume(Leitura& leitura, Conta conta) {
    Resumo r;
    od::object raiz = leitura.raiz();
    for (auto campo : raiz) {
        od::field f = leitura.ok(std::move(campo));
        const std::string chave(leitura.ok(f.unescaped_key()));
        od::value v = f.value();
        if (chave == "rgLayout") {
            double d = 0;
            if (v.get_double().get(d)) invalido("rgLayout deveria ser um número inteiro.");
            r.layout = std::floor(d) == d && std::fabs(d) <= 2147483647.0 ? static_cast<int>(d) : -1;
            continue;
        }
        if (membro(chave) == nullptr) invalido("chave desconhecida \"" + chave + "\".");
        od::array lista;
        if (!v.get_array().get(lista)) r.quantas[chave] = conta(lista, r.listas++);
    }
    leitura.confereFim();
    return r;
}

// The second pass: each member's query, the kth array built by `monta(name, array, k)`, in the
// file's order.
template <class Monta>
ContextoJson::Consultas consultas(Leitura& leitura, Monta monta) {
    ContextoJson::Consultas feitas;
    std::size_t listas = 0;
    leitura.recomeca();
    od::object raiz = leitura.raiz();
    for (auto campo : raiz) {
        od::field f = leitura.ok(std::move(campo));
        std::string chave(leitura.ok(f.unescaped_key()));
        if (chave == "rgLayout") continue;
        od::value v = f.value();
        std::unique_ptr<RowSource> q;
        od::array lista;
        if (!v.get_array().get(lista)) {
            q = monta(chave, lista, listas++);
        } else if (auto erro = leitura.erroDe(v)) {
            q = std::make_unique<ConsultaComErro>(chave, *erro);
        } else {
            invalido(chave + " deveria ser uma lista de linhas.");
        }
        feitas.emplace_back(std::move(chave), std::move(q));
    }
    return feitas;
}

}  // namespace

ContextoJson::ContextoJson() = default;
ContextoJson::~ContextoJson() = default;

std::unique_ptr<ContextoJson> ContextoJson::carrega(const std::string& caminho, const Contagem& contagem, Percurso percurso) {
    // Read, not mapped: a file cut short by another program while mapped would kill the process.
    Fonte fonte;
    fonte.caminho = caminho;
    fonte.fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fonte.fd < 0) fonte.falha(errno);
    struct stat st {};
    if (::fstat(fonte.fd, &st) != 0 || !S_ISREG(st.st_mode)) fonte.falha(S_ISDIR(st.st_mode) ? EISDIR : errno);
    fonte.tamanho = static_cast<std::size_t>(st.st_size);
    return le(fonte, contagem, percurso);
}

std::unique_ptr<ContextoJson> ContextoJson::deTexto(const std::string& json, const Contagem& contagem, Percurso percurso) {
    Fonte fonte;
    fonte.conteudo = simdjson::padded_string(json);
    fonte.tamanho = json.size();
    return le(fonte, contagem, percurso);
}

std::unique_ptr<ContextoJson> ContextoJson::le(Fonte& fonte, const Contagem& contagem, Percurso percurso) {
    if (fonte.tamanho >= 0x80000000u) invalido("o arquivo tem mais de 2 GB.");
    std::unique_ptr<ContextoJson> c(new ContextoJson);
    const int layoutPadrao = c->rgLayout.ItemIndex;
    bool contado = false;

    // By the outline: the rest of the root object as one document, each row as another. Anything
    // malformed there (or unusual) sends the file to the reading as one document below, which
    // names the problem and its line.
    std::optional<EstruturaJson> estrutura;
    if (percurso != Percurso::documentoInteiro) estrutura = contorno(fonte);
    if (estrutura) {
        const simdjson::padded_string resto(estrutura->esqueleto);
        Leitura leitura;
        std::optional<Resumo> resumo;
        try {
            leitura.abre(resto);
            resumo = resume(leitura, [&](od::array&, std::size_t k) {
                if (k >= estrutura->listas.size()) invalido("estrutura diferente da varredura.");
                return estrutura->listas[k].linhas.size();
            });
            if (resumo->listas != estrutura->listas.size()) resumo.reset();
        } catch (const Erro&) {
            resumo.reset();
        }
        if (resumo) {
            if (contagem) contagem(resumo->layout.value_or(layoutPadrao), resumo->quantas);
            contado = true;
            try {
                Leitura porLinha;
                Janela janela(fonte);
                auto feitas = consultas(leitura, [&](const std::string& nome, od::array&, std::size_t k) {
                    return linhasPorPartes(porLinha, nome, estrutura->listas[k], janela);
                });
                c->instala(resumo->layout, std::move(feitas));
                return c;
            } catch (const Erro&) {
                if (percurso == Percurso::soPorLinhas) throw;
            }
        }
    }
    if (percurso == Percurso::soPorLinhas) invalido("a leitura por linhas não tomou este texto.");

    // As one document, in two passes.
    const simdjson::padded_string& texto = fonte.inteiro();
    Leitura leitura;
    leitura.abre(texto);
    const Resumo resumo = resume(leitura, [&](od::array& lista, std::size_t) { return leitura.ok(lista.count_elements()); });
    if (contagem && !contado) contagem(resumo.layout.value_or(layoutPadrao), resumo.quantas);
    auto feitas = consultas(leitura, [&](const std::string& nome, od::array& lista, std::size_t) {
        const auto q = resumo.quantas.find(nome);
        return linhas(leitura, nome, lista, q != resumo.quantas.end() ? q->second : 0);
    });
    c->instala(resumo.layout, std::move(feitas));
    return c;
}

void ContextoJson::instala(std::optional<int> layout, Consultas consultas) {
    if (layout) rgLayout.ItemIndex = *layout;
    for (auto& [nome, q] : consultas) {
        (*this).*(membro(nome)->campo) = q.get();
        m_consultas[std::move(nome)] = std::move(q);
    }
}

void ContextoJson::abreSomente(std::string_view consulta) {
    if (consulta != "qryRemessaCNAB400") qryRemessaCNAB400 = nullptr;
    if (consulta != "Q_ArquivoItau") Q_ArquivoItau = nullptr;
    if (consulta != "Q_ArquivoReal") Q_ArquivoReal = nullptr;
}

}  // namespace quelvora::ferramenta
