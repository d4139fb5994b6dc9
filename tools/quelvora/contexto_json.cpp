// Reading a context file into a remittance context with in-memory queries: simdjson's on-demand
// parser walks the file twice (first the members and their row counts, then the rows), and a row
// keeps where each of its texts lies in the file.
#include "contexto_json.hpp"
#include "comandos.hpp"

#include <fcntl.h>
#include <sys/mman.h>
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

#include "quelvora/erros.hpp"
#include "text/erro_sistema.hpp"

namespace quelvora::ferramenta {

// The file's text: mapped straight from the file (its pages come from the page cache in one go,
// with no copy), or held in memory when it came as a text. Either way followed by the zeroed bytes
// the parser may read past the end.
struct ContextoJson::Dados {
    struct Texto {
        const char* dados = nullptr;
        std::size_t tamanho = 0;
        const char* data() const { return dados; }
        std::size_t size() const { return tamanho; }
    } json;
    std::size_t capacidade = 0;    // readable bytes from json.dados on
    simdjson::padded_string proprio;
    void* mapa = nullptr;
    std::size_t tamanhoMapa = 0;
    std::string extra;  // texts decoded once: those with escapes, and numbers

    Dados() = default;
    Dados(const Dados&) = delete;
    Dados& operator=(const Dados&) = delete;
    ~Dados() {
        if (mapa != nullptr) ::munmap(mapa, tamanhoMapa);
    }
    void usaProprio() {
        json = {proprio.data(), proprio.size()};
        capacidade = proprio.size() + simdjson::SIMDJSON_PADDING;
    }
    // Maps `tamanho` bytes of the file `fd` followed by at least the parser's padding of zeroes
    // (an anonymous mapping under the file's, so the padding exists even when the file ends on a
    // page boundary). False when the system refuses: the caller reads the file instead.
    bool mapeia(int fd, std::size_t tamanho) {
        const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t total = (tamanho + simdjson::SIMDJSON_PADDING + pagina - 1) / pagina * pagina;
        void* area = ::mmap(nullptr, total, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) return false;
        if (tamanho > 0 &&
            ::mmap(area, tamanho, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) == MAP_FAILED) {
            ::munmap(area, total);
            return false;
        }
        mapa = area;
        tamanhoMapa = total;
        json = {static_cast<const char*>(area), tamanho};
        capacidade = total;
        return true;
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

// Where a column's text of a row lies: in the file, or in the side buffer (kExtra), or null.
struct Celula {
    std::uint32_t de = 0;
    std::uint32_t tam = kNulo;
    static constexpr std::uint32_t kNulo = 0xFFFFFFFFu;
    static constexpr std::uint32_t kExtra = 0x80000000u;
};

// A query of a context file. Its rows are its result whatever parameters are set, except that a
// row holding a column named after a parameter (case ignored) is part of the result only when that
// column has the parameter's value: so one member can hold a lookup's answer for several keys.
class ConsultaJson final : public RowSource {
public:
    ConsultaJson(std::string nome, const ContextoJson::Dados& dados) : m_nome(std::move(nome)), m_dados(dados) {
        m_inicio.push_back(0);
    }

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
        if (c->tam & Celula::kExtra) return {m_dados.extra.data() + c->de, c->tam & ~Celula::kExtra};
        return {m_dados.json.data() + c->de, c->tam};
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
    const ContextoJson::Dados& m_dados;
    std::vector<std::string> m_colunas;
    std::unordered_map<std::string, int> m_porNome;
    std::vector<int> m_previstas;
    std::vector<Celula> m_celulas;     // the rows one after the other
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

// The reading of one file: the parser, the document and the error messages that name the line.
class Leitura {
public:
    explicit Leitura(ContextoJson::Dados& dados) : m_dados(dados) {
        if (m_dados.json.size() >= Celula::kExtra) invalido("o arquivo tem mais de 2 GB.");
        if (m_parser.iterate(m_dados.json.data(), m_dados.json.size(), m_dados.capacidade).get(m_doc)) invalido("o conteúdo não é um JSON válido.");
        m_aberto = true;
    }

    [[noreturn]] void malformado() {
        const char* onde = nullptr;
        std::string linha;
        if (m_aberto && !m_doc.current_location().get(onde) && onde >= m_dados.json.data() &&
            onde <= m_dados.json.data() + m_dados.json.size())
            linha = " perto da linha " +
                    std::to_string(1 + std::count(static_cast<const char*>(m_dados.json.data()), onde, '\n'));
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

    // The value of a cell: text as it lies in the file, decoded into the side buffer when it has
    // escapes, a number written as text, or null.
    Celula celula(od::value& v, std::string_view consulta, std::string_view coluna) {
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
                if (std::memchr(dentro.data(), '\\', dentro.size()) == nullptr)
                    return {static_cast<std::uint32_t>(dentro.data() - m_dados.json.data()),
                            static_cast<std::uint32_t>(dentro.size())};
                return extra(ok(v.get_string()));
            }
            case od::json_type::number: {
                const double d = ok(v.get_double());
                char b[64];
                if (std::floor(d) == d && std::fabs(d) < 9.0e15)
                    std::snprintf(b, sizeof b, "%lld", static_cast<long long>(d));
                else
                    std::snprintf(b, sizeof b, "%.15g", d);
                return extra(b);
            }
            default:
                invalido(std::string(consulta) + "." + std::string(coluna) + " deveria ser texto ou null.");
        }
    }

private:
    Celula extra(std::string_view t) {
        if (m_dados.extra.size() + t.size() >= Celula::kExtra) invalido("o arquivo tem textos demais com escapes.");
        const auto de = static_cast<std::uint32_t>(m_dados.extra.size());
        m_dados.extra.append(t);
        return {de, static_cast<std::uint32_t>(t.size()) | Celula::kExtra};
    }

    ContextoJson::Dados& m_dados;
    od::parser m_parser;
    od::document m_doc;
    bool m_aberto = false;
};

std::unique_ptr<ConsultaJson> linhas(Leitura& leitura, std::string nome, od::array& lista, const ContextoJson::Dados& dados,
                                     std::size_t quantas) {
    auto q = std::make_unique<ConsultaJson>(std::move(nome), dados);
    for (auto elemento : lista) {
        od::value linha = leitura.ok(std::move(elemento));
        od::object o;
        const auto erro = linha.get_object().get(o);
        if (erro == simdjson::INCORRECT_TYPE) invalido("cada linha de " + std::string(q->name()) + " deveria ser um objeto.");
        if (erro) leitura.malformado();
        q->novaLinha();
        std::size_t j = 0;
        for (auto c : o) {
            od::field f = leitura.ok(std::move(c));
            const int coluna = q->coluna(f, j++);
            od::value v = f.value();
            q->celulaNova(coluna) = leitura.celula(v, q->name(), q->columnName(coluna));
        }
        q->fechaLinha();
        if (q->linhas() == 1) q->reserva(quantas);
    }
    return q;
}

}  // namespace

ContextoJson::ContextoJson() = default;
ContextoJson::~ContextoJson() = default;

std::unique_ptr<ContextoJson> ContextoJson::carrega(const std::string& caminho, const Contagem& contagem) {
    auto falha = [&](int codigo) -> std::unique_ptr<ContextoJson> {
        throw Erro("Não foi possível ler o arquivo de contexto \"" + caminho + "\": " + texto::descreveErroSistema(codigo) + ".");
    };
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return falha(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return falha(e);
    }
    auto dados = std::make_unique<Dados>();
    if (dados->mapeia(fd, static_cast<std::size_t>(st.st_size))) {
        ::close(fd);
        return le(std::move(dados), contagem);
    }
    dados->proprio = simdjson::padded_string(static_cast<std::size_t>(st.st_size));
    dados->usaProprio();
    std::size_t lidos = 0;
    while (lidos < dados->proprio.size()) {
        const ssize_t n = ::read(fd, dados->proprio.data() + lidos, dados->proprio.size() - lidos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            return falha(e);
        }
        lidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return le(std::move(dados), contagem);
}

std::unique_ptr<ContextoJson> ContextoJson::deTexto(const std::string& json, const Contagem& contagem) {
    auto dados = std::make_unique<Dados>();
    dados->proprio = simdjson::padded_string(json);
    dados->usaProprio();
    return le(std::move(dados), contagem);
}

std::unique_ptr<ContextoJson> ContextoJson::le(std::unique_ptr<Dados> dados, const Contagem& contagem) {
    std::unique_ptr<ContextoJson> c(new ContextoJson);
    c->m_dados = std::move(dados);
    Leitura leitura(*c->m_dados);

    // First pass: the members, the layout index and how many rows each query has.
    std::map<std::string, std::size_t> quantas;
    std::optional<int> layout;
    {
        od::object raiz = leitura.raiz();
        for (auto campo : raiz) {
            od::field f = leitura.ok(std::move(campo));
            const std::string chave(leitura.ok(f.unescaped_key()));
            od::value v = f.value();
            if (chave == "rgLayout") {
                double d = 0;
                if (v.get_double().get(d)) invalido("rgLayout deveria ser um número inteiro.");
                layout = std::floor(d) == d && std::fabs(d) <= 2147483647.0 ? static_cast<int>(d) : -1;
                continue;
            }
            if (membro(chave) == nullptr) invalido("chave desconhecida \"" + chave + "\".");
            od::array lista;
            if (!v.get_array().get(lista)) quantas[chave] = leitura.ok(lista.count_elements());
        }
        leitura.confereFim();
    }
    if (contagem) contagem(layout.value_or(c->rgLayout.ItemIndex), quantas);

    // Second pass: the rows.
    leitura.recomeca();
    od::object raiz = leitura.raiz();
    for (auto campo : raiz) {
        od::field f = leitura.ok(std::move(campo));
        const std::string chave(leitura.ok(f.unescaped_key()));
        od::value v = f.value();
        if (chave == "rgLayout") {
            c->rgLayout.ItemIndex = *layout;
            continue;
        }
        const Membro* m = membro(chave);
        std::unique_ptr<RowSource> q;
        od::array lista;
        if (!v.get_array().get(lista)) {
            q = linhas(leitura, chave, lista, *c->m_dados, quantas[chave]);
        } else if (auto erro = leitura.erroDe(v)) {
            q = std::make_unique<ConsultaComErro>(chave, *erro);
        } else {
            invalido(chave + " deveria ser uma lista de linhas.");
        }
        (*c).*(m->campo) = q.get();
        c->m_consultas[chave] = std::move(q);
    }
    return c;
}

void ContextoJson::abreSomente(std::string_view consulta) {
    if (consulta != "qryRemessaCNAB400") qryRemessaCNAB400 = nullptr;
    if (consulta != "Q_ArquivoItau") Q_ArquivoItau = nullptr;
    if (consulta != "Q_ArquivoReal") Q_ArquivoReal = nullptr;
}

}  // namespace quelvora::ferramenta
