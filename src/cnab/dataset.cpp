// The client dataset. Stored rows are compact: one 8-byte slot per column (whole numbers, floating
// numbers and dates in place, text as offset and length into the row's own text block) after a
// null bitmap, so a large return file's items cost a few hundred bytes each. The row being
// inserted or edited is held in the same packed form, so setting a value writes a slot and posting
// the row copies it in one block.
#include "quelvora/dataset.hpp"

#include <strings.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "quelvora/erros.hpp"

namespace quelvora {

// ---- dates ---------------------------------------------------------------------------------------

std::optional<Data> Data::de(int ano, int mes, int dia) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    const int maximo = kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
    if (dia > maximo) return std::nullopt;
    return Data{ano, mes, dia};
}

std::string Data::iso() const {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mes, dia);
    return b;
}

std::string Data::brasileira() const {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", dia, mes, ano);
    return b;
}

// ---- storage -------------------------------------------------------------------------------------

namespace {

// A row in its packed form: null bitmap words, then one 8-byte slot per column (whole numbers,
// floating numbers and dates in place, text as offset and length into the row's text block).
// The row being inserted or edited is kept in the same form, so posting it is a copy.
struct LinhaGuardada {
    ClientDataSet::Handle handle = 0;
    std::unique_ptr<std::uint64_t[]> dados;  // the words, then the texts (one allocation)
    std::size_t tamanhoTextos = 0;
};

constexpr std::size_t kNenhuma = static_cast<std::size_t>(-1);

// A value of one of the two variants as the other: its text as a view or as a copy, the rest as it is.
template <class Destino, class Texto, class Origem>
Destino comoOutro(const Origem& v) {
    return std::visit(
        [](const auto& x) -> Destino {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
                return Texto(x);
            else
                return x;
        },
        v);
}

[[noreturn]] void erroEstado(const char* operacao) {
    throw Erro(std::string("Operação \"") + operacao + "\" fora do estado permitido do conjunto de dados.");
}

constexpr std::uint64_t dataEmSlot(const Data& d) {
    return static_cast<std::uint64_t>(d.ano * 10000 + d.mes * 100 + d.dia);
}

}  // namespace

struct ClientDataSet::Impl {
    std::vector<DefinicaoCampo> campos;
    std::vector<TipoCampo> tipos;  // the columns' types side by side, for the loops over a row
    std::size_t palavrasNulo = 0;
    std::vector<LinhaGuardada> linhas;  // ascending handles
    std::size_t atual = kNenhuma;
    Estado estado = Estado::Navegacao;
    Handle proximoHandle = 1;
    Handle handleNovo = 0;
    // The row being inserted or edited: its words, and its texts in the order they were set (a
    // text set again leaves its old bytes behind until the row is posted).
    std::vector<std::uint64_t> trabalho;
    std::string textosTrabalho;
    std::size_t textoMorto = 0;             // bytes of textosTrabalho no column points to
    std::string apoioCompacta;
    std::vector<std::uint64_t> nulosVazia;  // the null words of a row with every column null

    std::size_t largura() const { return palavrasNulo + campos.size(); }

    static bool nulo(const std::uint64_t* palavras, std::size_t i) {
        return ((palavras[i / 64] >> (i % 64)) & 1u) != 0;
    }
    void marcaNulo(std::size_t i, bool n) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        trabalho[i / 64] = (trabalho[i / 64] & ~bit) | (n ? bit : 0);
    }
    // Column i of the working row becomes null.
    void anula(std::size_t i) {
        if (tipos[i] == TipoCampo::Texto && !nulo(trabalho.data(), i))
            textoMorto += trabalho[palavrasNulo + i] & 0xFFFFFFFFu;
        marcaNulo(i, true);
    }

    // A packed row read in place.
    LinhaVista linhaEm(const std::uint64_t* palavras, const char* textos) const {
        LinhaVista l;
        l.m_palavras = palavras;
        l.m_textos = textos;
        l.m_tipos = tipos.data();
        l.m_palavrasNulo = palavrasNulo;
        return l;
    }
    // The current row in place, whatever the state: the row being inserted or edited, else the
    // stored row the cursor is on (none when there is no current row).
    LinhaVista linhaAtual() const {
        if (estado != Estado::Navegacao) return linhaEm(trabalho.data(), textosTrabalho.data());
        if (atual == kNenhuma) return {};
        const std::uint64_t* palavras = linhas[atual].dados.get();
        return linhaEm(palavras, reinterpret_cast<const char*>(palavras + largura()));
    }
    // The current row's value in place (null when there is no current row): no value is built for it.
    ValorVista vistaAtual(std::size_t i) const {
        const LinhaVista l = linhaAtual();
        const auto c = static_cast<int>(i);
        if (!l.existe() || l.nulo(c)) return std::monostate{};
        switch (l.tipo(c)) {
            case TipoCampo::Inteiro:
                return l.inteiro(c);
            case TipoCampo::Real:
                return l.real(c);
            case TipoCampo::Data:
                return l.data(c);
            case TipoCampo::Texto:
                return l.texto(c);
        }
        return std::monostate{};
    }

    // The working row as a stored row: its words and only the texts its columns still point to.
    LinhaGuardada empacota(Handle h) {
        const std::size_t n = largura();
        if (textoMorto != 0) compacta();
        LinhaGuardada l;
        l.handle = h;
        l.tamanhoTextos = textosTrabalho.size();
        l.dados = std::make_unique_for_overwrite<std::uint64_t[]>(n + (textosTrabalho.size() + 7) / 8);
        std::memcpy(l.dados.get(), trabalho.data(), n * sizeof(std::uint64_t));
        if (!textosTrabalho.empty())
            std::memcpy(l.dados.get() + n, textosTrabalho.data(), textosTrabalho.size());
        return l;
    }

    // Drops the working row's texts no column points to any more.
    void compacta() {
        std::string& novos = apoioCompacta;  // room kept from one compaction to the next
        novos.clear();
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (tipos[i] != TipoCampo::Texto || nulo(trabalho.data(), i)) continue;
            std::uint64_t& s = trabalho[palavrasNulo + i];
            const std::size_t inicio = static_cast<std::size_t>(s >> 32), tamanho = s & 0xFFFFFFFFu;
            s = (static_cast<std::uint64_t>(novos.size()) << 32) | tamanho;
            novos.append(textosTrabalho, inicio, tamanho);
        }
        textosTrabalho.swap(novos);
        textoMorto = 0;
    }

    // A stored row loaded into the working row.
    void carrega(const LinhaGuardada& l) {
        const std::size_t n = largura();
        trabalho.assign(l.dados.get(), l.dados.get() + n);
        textosTrabalho.assign(reinterpret_cast<const char*>(l.dados.get() + n), l.tamanhoTextos);
        textoMorto = 0;
    }

    // An empty working row: every column null (the slots of null columns are never read).
    void limpa() {
        trabalho.resize(largura());
        std::copy(nulosVazia.begin(), nulosVazia.end(), trabalho.begin());
        textosTrabalho.clear();
        textoMorto = 0;
    }

    void defineTexto(std::size_t i, std::string_view t) {
        if (t.size() > 0xFFFFFFFFu || textosTrabalho.size() > 0xFFFFFFFFu)
            throw Erro("Texto grande demais para a coluna " + campos[i].nome + ".");
        if (!nulo(trabalho.data(), i)) textoMorto += trabalho[palavrasNulo + i] & 0xFFFFFFFFu;
        trabalho[palavrasNulo + i] = (static_cast<std::uint64_t>(textosTrabalho.size()) << 32) | t.size();
        textosTrabalho.append(t);
        marcaNulo(i, false);
    }
    void defineSlot(std::size_t i, std::uint64_t s) {
        trabalho[palavrasNulo + i] = s;
        marcaNulo(i, false);
    }

    std::size_t posicao(Handle h) const {
        const auto it = std::lower_bound(linhas.begin(), linhas.end(), h,
                                         [](const LinhaGuardada& l, Handle x) { return l.handle < x; });
        return (it != linhas.end() && it->handle == h) ? static_cast<std::size_t>(it - linhas.begin())
                                                       : kNenhuma;
    }

    void confereIndice(int i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= campos.size())
            throw Erro("Índice de coluna fora do conjunto de dados: " + std::to_string(i) + ".");
    }

    [[noreturn]] void erroTipo(std::size_t i) const {
        throw Erro("Valor de tipo incompatível com a coluna " + campos[i].nome + ".");
    }

    // Sets column i of the working row; a value of the wrong kind is converted to the column's
    // type (whole <-> floating, whole -> text), anything else is refused.
    void define(std::size_t i, const Valor& v) {
        if (std::holds_alternative<std::monostate>(v)) return anula(i);
        switch (tipos[i]) {
            case TipoCampo::Inteiro:
                if (const auto* n = std::get_if<std::int64_t>(&v)) return defineSlot(i, static_cast<std::uint64_t>(*n));
                if (const auto* d = std::get_if<double>(&v))
                    return defineSlot(i, static_cast<std::uint64_t>(std::llround(*d)));
                break;
            case TipoCampo::Real:
                if (const auto* d = std::get_if<double>(&v)) return defineSlot(i, std::bit_cast<std::uint64_t>(*d));
                if (const auto* n = std::get_if<std::int64_t>(&v))
                    return defineSlot(i, std::bit_cast<std::uint64_t>(static_cast<double>(*n)));
                break;
            case TipoCampo::Texto:
                if (const auto* t = std::get_if<std::string>(&v)) return defineTexto(i, *t);
                if (const auto* n = std::get_if<std::int64_t>(&v)) return defineTexto(i, std::to_string(*n));
                break;
            case TipoCampo::Data:
                if (const auto* d = std::get_if<Data>(&v)) return defineSlot(i, dataEmSlot(*d));
                break;
        }
        erroTipo(i);
    }
};

ClientDataSet::ClientDataSet(std::vector<DefinicaoCampo> campos) : m(std::make_unique<Impl>()) {
    m->campos = std::move(campos);
    m->palavrasNulo = (m->campos.size() + 63) / 64;
    for (const DefinicaoCampo& c : m->campos) m->tipos.push_back(c.tipo);
    m->nulosVazia.assign(m->palavrasNulo, 0);
    for (std::size_t i = 0; i < m->campos.size(); ++i) m->nulosVazia[i / 64] |= std::uint64_t{1} << (i % 64);
}

ClientDataSet::~ClientDataSet() = default;
ClientDataSet::ClientDataSet(ClientDataSet&&) noexcept = default;
ClientDataSet& ClientDataSet::operator=(ClientDataSet&&) noexcept = default;

int ClientDataSet::FieldCount() const {
    return static_cast<int>(m->campos.size());
}

const DefinicaoCampo& ClientDataSet::campo(int indice) const {
    m->confereIndice(indice);
    return m->campos[static_cast<std::size_t>(indice)];
}

int ClientDataSet::indice(std::string_view nome) const {
    for (std::size_t i = 0; i < m->campos.size(); ++i) {
        const std::string& c = m->campos[i].nome;
        if (c.size() == nome.size() && ::strncasecmp(c.data(), nome.data(), nome.size()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int ClientDataSet::indiceObrigatorio(std::string_view nome) const {
    const int i = indice(nome);
    if (i < 0)
        throw ErroCampoNaoEncontrado("Campo '" + std::string(nome) +
                                     "' não encontrado no conjunto de dados.");
    return i;
}

ClientDataSet::Estado ClientDataSet::State() const {
    return m->estado;
}

ClientDataSet::Handle ClientDataSet::Append() {
    if (m->estado != Estado::Navegacao) erroEstado("Append");
    m->limpa();
    m->estado = Estado::Insercao;
    m->handleNovo = m->proximoHandle++;
    if (AfterInsert) AfterInsert(*this);
    return m->handleNovo;
}

void ClientDataSet::Edit() {
    if (m->estado != Estado::Navegacao || m->atual == kNenhuma) erroEstado("Edit");
    m->carrega(m->linhas[m->atual]);
    m->estado = Estado::Edicao;
}

void ClientDataSet::Edit(Handle linha) {
    if (m->estado != Estado::Navegacao) erroEstado("Edit");
    if (!Localiza(linha))
        throw Erro("A linha " + std::to_string(linha) + " não existe mais no conjunto de dados.");
    Edit();
}

void ClientDataSet::Post() {
    if (m->estado == Estado::Navegacao) erroEstado("Post");
    if (BeforePost) BeforePost(*this);
    if (m->estado == Estado::Insercao) {
        m->linhas.push_back(m->empacota(m->handleNovo));
        m->atual = m->linhas.size() - 1;
    } else {
        m->linhas[m->atual] = m->empacota(m->linhas[m->atual].handle);
    }
    m->estado = Estado::Navegacao;
    if (AfterPost) AfterPost(*this);
}

void ClientDataSet::Cancel() {
    if (m->estado == Estado::Navegacao) return;
    m->estado = Estado::Navegacao;
    if (AfterCancel) AfterCancel(*this);
}

void ClientDataSet::EmptyDataSet() {
    if (m->estado != Estado::Navegacao) erroEstado("EmptyDataSet");
    m->linhas.clear();
    m->atual = kNenhuma;
}

void ClientDataSet::Delete() {
    if (m->estado != Estado::Navegacao) erroEstado("Delete");
    if (m->atual == kNenhuma) return;
    m->linhas.erase(m->linhas.begin() + static_cast<std::ptrdiff_t>(m->atual));
    if (m->atual >= m->linhas.size()) m->atual = m->linhas.empty() ? kNenhuma : m->linhas.size() - 1;
}

std::size_t ClientDataSet::RecordCount() const {
    return m->linhas.size();
}

bool ClientDataSet::First() {
    if (m->estado != Estado::Navegacao) erroEstado("First");
    m->atual = m->linhas.empty() ? kNenhuma : 0;
    return m->atual != kNenhuma;
}

bool ClientDataSet::Next() {
    if (m->estado != Estado::Navegacao) erroEstado("Next");
    if (m->atual == kNenhuma) return false;
    if (++m->atual >= m->linhas.size()) m->atual = kNenhuma;
    return m->atual != kNenhuma;
}

bool ClientDataSet::Eof() const {
    return m->atual == kNenhuma;
}

ClientDataSet::Handle ClientDataSet::Atual() const {
    if (m->estado == Estado::Insercao) return m->handleNovo;
    return m->atual == kNenhuma ? 0 : m->linhas[m->atual].handle;
}

bool ClientDataSet::Localiza(Handle linha) {
    if (m->estado != Estado::Navegacao) erroEstado("Localiza");
    const std::size_t p = m->posicao(linha);
    if (p == kNenhuma) return false;
    m->atual = p;
    return true;
}

Valor ClientDataSet::valor(int indice) const {
    m->confereIndice(indice);
    return comoOutro<Valor, std::string>(m->vistaAtual(static_cast<std::size_t>(indice)));
}

ValorVista ClientDataSet::vista(int indice) const {
    m->confereIndice(indice);
    return m->vistaAtual(static_cast<std::size_t>(indice));
}

ClientDataSet::LinhaVista ClientDataSet::linhaVista() const {
    return m->linhaAtual();
}

bool ClientDataSet::IsNull(int indice) const {
    m->confereIndice(indice);
    const LinhaVista l = linhaVista();
    return !l.existe() || l.nulo(indice);
}

std::int64_t ClientDataSet::inteiro(int indice) const {
    m->confereIndice(indice);
    const LinhaVista l = linhaVista();
    if (!l.existe() || l.nulo(indice)) return 0;
    if (l.tipo(indice) == TipoCampo::Inteiro) return l.inteiro(indice);
    if (l.tipo(indice) == TipoCampo::Real) return static_cast<std::int64_t>(std::llround(l.real(indice)));
    return 0;
}

double ClientDataSet::real(int indice) const {
    m->confereIndice(indice);
    const LinhaVista l = linhaVista();
    if (!l.existe() || l.nulo(indice)) return 0.0;
    if (l.tipo(indice) == TipoCampo::Real) return l.real(indice);
    if (l.tipo(indice) == TipoCampo::Inteiro) return static_cast<double>(l.inteiro(indice));
    return 0.0;
}

std::string ClientDataSet::texto(int indice) const {
    const Valor v = valor(indice);
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&v)) {
        char b[32];
        std::snprintf(b, sizeof b, "%.15g", *d);
        return b;
    }
    if (const auto* dt = std::get_if<Data>(&v)) return dt->brasileira();
    return {};
}

std::optional<Data> ClientDataSet::data(int indice) const {
    m->confereIndice(indice);
    const LinhaVista l = linhaVista();
    if (!l.existe() || l.nulo(indice) || l.tipo(indice) != TipoCampo::Data) return std::nullopt;
    return l.data(indice);
}

void ClientDataSet::define(int indice, const Valor& v) {
    if (m->estado == Estado::Navegacao) erroEstado("define");
    m->confereIndice(indice);
    m->define(static_cast<std::size_t>(indice), v);
}

void ClientDataSet::defineTexto(int indice, std::string_view t) {
    if (m->estado == Estado::Navegacao) erroEstado("define");
    m->confereIndice(indice);
    const auto i = static_cast<std::size_t>(indice);
    if (m->tipos[i] != TipoCampo::Texto) m->erroTipo(i);
    m->defineTexto(i, t);
}

void ClientDataSet::defineInteiro(int indice, std::int64_t n) {
    if (m->estado == Estado::Navegacao) erroEstado("define");
    m->confereIndice(indice);
    const auto i = static_cast<std::size_t>(indice);
    if (m->tipos[i] == TipoCampo::Inteiro)
        m->defineSlot(i, static_cast<std::uint64_t>(n));
    else
        m->define(i, Valor(n));
}

void ClientDataSet::defineReal(int indice, double d) {
    if (m->estado == Estado::Navegacao) erroEstado("define");
    m->confereIndice(indice);
    const auto i = static_cast<std::size_t>(indice);
    if (m->tipos[i] == TipoCampo::Real)
        m->defineSlot(i, std::bit_cast<std::uint64_t>(d));
    else
        m->define(i, Valor(d));
}

}  // namespace quelvora
