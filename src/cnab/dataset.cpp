// The client dataset. Stored rows are compact: one 8-byte slot per column (whole numbers, floating
// numbers and dates in place, text as offset and length into the row's own text block) after a
// null bitmap, so a large return file's items cost a few hundred bytes each. The row being
// inserted or edited is held unpacked as values and packed again when it is posted.
#include "quelvora/dataset.hpp"

#include <strings.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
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

struct LinhaGuardada {
    ClientDataSet::Handle handle = 0;
    std::unique_ptr<std::uint64_t[]> slots;  // null bitmap words, then one slot per column
    std::string textos;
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

}  // namespace

struct ClientDataSet::Impl {
    std::vector<DefinicaoCampo> campos;
    std::size_t palavrasNulo = 0;
    std::vector<LinhaGuardada> linhas;  // ascending handles
    std::size_t atual = kNenhuma;
    Estado estado = Estado::Navegacao;
    std::vector<Valor> buffer;
    Handle proximoHandle = 1;
    Handle handleNovo = 0;

    std::size_t largura() const { return palavrasNulo + campos.size(); }

    LinhaGuardada empacota(Handle h) const {
        LinhaGuardada l;
        l.handle = h;
        l.slots = std::make_unique<std::uint64_t[]>(largura());
        std::uint64_t* nulos = l.slots.get();
        std::uint64_t* slot = l.slots.get() + palavrasNulo;
        std::size_t tamanhoTextos = 0;  // the texts in one allocation of their exact size
        for (const Valor& v : buffer)
            if (const auto* t = std::get_if<std::string>(&v)) tamanhoTextos += t->size();
        l.textos.reserve(tamanhoTextos);
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const Valor& v = buffer[i];
            if (std::holds_alternative<std::monostate>(v)) {
                nulos[i / 64] |= std::uint64_t{1} << (i % 64);
            } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
                slot[i] = static_cast<std::uint64_t>(*n);
            } else if (const auto* d = std::get_if<double>(&v)) {
                slot[i] = std::bit_cast<std::uint64_t>(*d);
            } else if (const auto* dt = std::get_if<Data>(&v)) {
                slot[i] = static_cast<std::uint64_t>(dt->ano * 10000 + dt->mes * 100 + dt->dia);
            } else {
                const std::string& t = std::get<std::string>(v);
                slot[i] = (static_cast<std::uint64_t>(l.textos.size()) << 32) | t.size();
                l.textos += t;
            }
        }
        return l;
    }

    // A stored row's value as a value of its own (its text copied).
    Valor desempacota(const LinhaGuardada& l, std::size_t i) const {
        return comoOutro<Valor, std::string>(vistaGuardada(l, i));
    }

    // A stored row's value read in place: no value is built for it.
    ValorVista vistaGuardada(const LinhaGuardada& l, std::size_t i) const {
        if ((l.slots[i / 64] >> (i % 64)) & 1u) return std::monostate{};
        const std::uint64_t s = l.slots[palavrasNulo + i];
        switch (campos[i].tipo) {
            case TipoCampo::Inteiro:
                return static_cast<std::int64_t>(s);
            case TipoCampo::Real:
                return std::bit_cast<double>(s);
            case TipoCampo::Data: {
                const auto n = static_cast<int>(s);
                return Data{n / 10000, n / 100 % 100, n % 100};
            }
            case TipoCampo::Texto:
                return std::string_view(l.textos).substr(s >> 32, s & 0xFFFFFFFFu);
        }
        return std::monostate{};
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

    Valor converte(std::size_t i, Valor v) const {
        if (std::holds_alternative<std::monostate>(v)) return v;
        const DefinicaoCampo& c = campos[i];
        switch (c.tipo) {
            case TipoCampo::Inteiro:
                if (const auto* d = std::get_if<double>(&v))
                    return static_cast<std::int64_t>(std::llround(*d));
                if (std::holds_alternative<std::int64_t>(v)) return v;
                break;
            case TipoCampo::Real:
                if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
                if (std::holds_alternative<double>(v)) return v;
                break;
            case TipoCampo::Texto:
                if (std::holds_alternative<std::string>(v)) return v;
                if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
                break;
            case TipoCampo::Data:
                if (std::holds_alternative<Data>(v)) return v;
                break;
        }
        throw Erro("Valor de tipo incompatível com a coluna " + c.nome + ".");
    }
};

ClientDataSet::ClientDataSet(std::vector<DefinicaoCampo> campos) : m(std::make_unique<Impl>()) {
    m->campos = std::move(campos);
    m->palavrasNulo = (m->campos.size() + 63) / 64;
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
    m->buffer.assign(m->campos.size(), std::monostate{});
    m->estado = Estado::Insercao;
    m->handleNovo = m->proximoHandle++;
    if (AfterInsert) AfterInsert(*this);
    return m->handleNovo;
}

void ClientDataSet::Edit() {
    if (m->estado != Estado::Navegacao || m->atual == kNenhuma) erroEstado("Edit");
    const LinhaGuardada& l = m->linhas[m->atual];
    m->buffer.clear();
    for (std::size_t i = 0; i < m->campos.size(); ++i) m->buffer.push_back(m->desempacota(l, i));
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
    m->buffer.clear();
    m->estado = Estado::Navegacao;
    if (AfterPost) AfterPost(*this);
}

void ClientDataSet::Cancel() {
    if (m->estado == Estado::Navegacao) return;
    m->buffer.clear();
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
    const auto i = static_cast<std::size_t>(indice);
    if (m->estado != Estado::Navegacao) return m->buffer[i];
    if (m->atual == kNenhuma) return std::monostate{};
    return m->desempacota(m->linhas[m->atual], i);
}

ValorVista ClientDataSet::vista(int indice) const {
    m->confereIndice(indice);
    const auto i = static_cast<std::size_t>(indice);
    if (m->estado != Estado::Navegacao) return comoOutro<ValorVista, std::string_view>(m->buffer[i]);
    if (m->atual == kNenhuma) return std::monostate{};
    return m->vistaGuardada(m->linhas[m->atual], i);
}

void ClientDataSet::vistas(const std::vector<int>& indices, std::vector<ValorVista>& saida) const {
    saida.resize(indices.size());
    if (m->estado != Estado::Navegacao || m->atual == kNenhuma) {
        for (std::size_t k = 0; k < indices.size(); ++k) saida[k] = vista(indices[k]);
        return;
    }
    const LinhaGuardada& l = m->linhas[m->atual];
    for (std::size_t k = 0; k < indices.size(); ++k) {
        m->confereIndice(indices[k]);
        saida[k] = m->vistaGuardada(l, static_cast<std::size_t>(indices[k]));
    }
}

bool ClientDataSet::IsNull(int indice) const {
    return std::holds_alternative<std::monostate>(vista(indice));
}

std::int64_t ClientDataSet::inteiro(int indice) const {
    const ValorVista v = vista(indice);
    if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::llround(*d));
    return 0;
}

double ClientDataSet::real(int indice) const {
    const ValorVista v = vista(indice);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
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
    const Valor v = valor(indice);
    if (const auto* d = std::get_if<Data>(&v)) return *d;
    return std::nullopt;
}

void ClientDataSet::define(int indice, Valor v) {
    if (m->estado == Estado::Navegacao) erroEstado("define");
    m->confereIndice(indice);
    const auto i = static_cast<std::size_t>(indice);
    // A value of the column's own type (or null) goes in as it is; another is converted first.
    constexpr std::size_t kIndice[] = {1, 2, 3, 4};  // Inteiro, Real, Texto, Data in Valor
    static_assert(std::is_same_v<std::variant_alternative_t<1, Valor>, std::int64_t> &&
                  std::is_same_v<std::variant_alternative_t<2, Valor>, double> &&
                  std::is_same_v<std::variant_alternative_t<3, Valor>, std::string> &&
                  std::is_same_v<std::variant_alternative_t<4, Valor>, Data>);
    if (v.index() == 0 || v.index() == kIndice[static_cast<std::size_t>(m->campos[i].tipo)])
        m->buffer[i] = std::move(v);
    else
        m->buffer[i] = m->converte(i, std::move(v));
}

}  // namespace quelvora
