// Column access for the writers, with the number readings the bank rules need.
#include "cnab/linha.hpp"

#include <cstdlib>

#include "quelvora/erros.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab {
namespace {

// This marks a slot that has not been looked up yet. Any other negative value is the source's
// answer that the column is absent.
constexpr int kNaoProcurado = -2;

// The names are listed in the same order as the Col values, so a Col cast to a number indexes its
// own name.
constexpr std::string_view kNomes[] = {
#define QV_COLUNA(nome) #nome,
#include "cnab/colunas.def"
#undef QV_COLUNA
};

}  // namespace

void Linha::naoNumerico(Col c, std::string_view v) const {
    throw ErroCampo("O campo " + std::string(nomeColuna(c)) + " deveria ser numérico, mas contém \"" +
                    texto::EscapaControles(v) + "\" (" + titulo() + "); o arquivo não foi gerado.");
}

std::string Linha::titulo() const {
    // The key columns are read through valorSeHouver, so a column the query lacks is skipped
    // instead of raising a second error while the first one is being built.
    for (const Col c : {Col::SEU_NUMERO, Col::SEQUENCIAL_TITULO_RECEBER, Col::NUMERO_TITULO}) {
        const std::string_view v = texto::Apara(valorSeHouver(c));
        if (!v.empty())
            return "título " + std::string(nomeColuna(c)) + " \"" + texto::EscapaControles(v) + "\"";
    }
    return "título sem chave na consulta " + std::string(m_fonte->name());
}

std::string_view nomeColuna(Col c) { return kNomes[static_cast<std::size_t>(c)]; }

Linha::Linha(const RowSource& fonte) : m_fonte(&fonte) { m_indices.fill(kNaoProcurado); }

int Linha::procura(Col c) const {
    int& i = m_indices[static_cast<std::size_t>(c)];
    // The source is asked once per column. A negative answer is cached too, so every later read of
    // a missing column raises the error again without asking the source.
    if (i == kNaoProcurado) i = m_fonte->columnIndex(nomeColuna(c));
    if (i < 0)
        throw ErroCampoNaoEncontrado("Campo '" + std::string(nomeColuna(c)) + "' não encontrado em " +
                                     std::string(m_fonte->name()) + ".");
    return i;
}

std::string_view Linha::valorSeHouver(Col c) const {
    int& i = m_indices[static_cast<std::size_t>(c)];
    if (i == kNaoProcurado) i = m_fonte->columnIndex(nomeColuna(c));
    // An absent column reads as an empty view instead of raising the error.
    return i < 0 ? std::string_view() : m_fonte->value(i);
}

std::int64_t Linha::inteiro(Col c) const {
    const std::string_view v = texto::Apara((*this)[c]);
    if (v.empty()) return 0;
    std::size_t i = 0;
    const bool negativo = v[0] == '-';
    if (negativo || v[0] == '+') ++i;
    // A lone "+" or "-" is not a number and raises the error.
    if (i == v.size()) naoNumerico(c, v);
    std::int64_t n = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') naoNumerico(c, v);
        // This check runs before n * 10 + digit is computed, so the sum can never overflow.
        if (n > (INT64_MAX - 9) / 10) naoNumerico(c, v);
        n = n * 10 + (v[i] - '0');
    }
    return negativo ? -n : n;
}

Decimal Linha::decimal(Col c) const {
    const std::string_view v = (*this)[c];
    const std::optional<Decimal> d = leDecimal(v);
    // When leDecimal gives no value, the field error is raised.
    if (!d) naoNumerico(c, v);
    return *d;
}

std::int64_t Linha::centesimos(Col c) const {
    const std::string_view v = texto::Apara((*this)[c]);
    if (v.empty()) return 0;
    std::size_t i = 0;
    const bool negativo = v[0] == '-';
    if (negativo || v[0] == '+') ++i;
    std::int64_t inteiros = 0, fracao = 0;
    int casas = 0;
    bool digito = false, separador = false, arredonda = false;
    for (; i < v.size(); ++i) {
        const char ch = v[i];
        if (ch == '.' || ch == ',') {
            if (separador) naoNumerico(c, v);
            separador = true;
        } else if (ch >= '0' && ch <= '9') {
            digito = true;
            if (!separador) {
                // Capping the whole part at INT64_MAX / 1000 keeps the later multiplication by 10
                // and then by 100, plus the cents, within range.
                if (inteiros > INT64_MAX / 1000) naoNumerico(c, v);
                inteiros = inteiros * 10 + (ch - '0');
            } else if (casas < 2) {
                fracao = fracao * 10 + (ch - '0');
                ++casas;
            } else if (casas == 2) {
                // The third decimal decides the rounding, and any later digits are ignored. For
                // example, "12,345" becomes 12, then 34, then rounds up to 1235, and "-0,005"
                // becomes -1.
                arredonda = ch >= '5';
                ++casas;
            }
        } else {
            naoNumerico(c, v);
        }
    }
    // Text with no digit at all, such as "." or "-,", raises the error.
    if (!digito) naoNumerico(c, v);
    // A single decimal means tenths, so "1.2" becomes 120.
    if (casas == 1) fracao *= 10;
    if (casas == 0) fracao = 0;
    const std::int64_t total = inteiros * 100 + fracao + (arredonda ? 1 : 0);
    return negativo ? -total : total;
}

}  // namespace quelvora::cnab
