// The Itaú writers' computed fields.
#include "cnab/layouts/cnab400/itau_regras.hpp"

#include "cnab/decimal.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::itau {
namespace {

using C = Col;

// Throws ErroCampo with the field, the refused value and l.titulo(), so the file is not produced;
// no caller continues after it.
[[noreturn]] void recusa(const Linha& l, std::string_view campo, std::string_view valor) {
    throw ErroCampo("O valor \"" + std::string(valor) + "\" de " + std::string(campo) +
                    " não cabe no registro do Banco Itaú, " + l.titulo() +
                    "; o arquivo não foi gerado.");
}

}  // namespace

// Returns the column's own view when it has 10 characters or fewer. Otherwise it skips the first
// n-10 code points and copies the rest into s, which must outlive the returned view. Example:
// "AB1234567890" has 12 characters, so 2 are skipped, giving "1234567890".
std::string_view ultimos10DoTitulo(const Linha& l, std::string& s) {
    const std::string_view v = l[C::NUMERO_TITULO];
    const std::size_t n = texto::comprimento(v);
    if (n <= 10) return v;
    std::size_t i = 0;
    for (std::size_t pulados = 0; pulados < n - 10; ++pulados) texto::proximoCodigo(v, i);
    s.assign(v.substr(i));
    return s;
}

std::string_view moraDiaria(const Linha& l, std::string& s) {
    const std::optional<std::int64_t> n = escala(l.decimal(C::VALOR_MORA_DIARIA), 1, Arredondamento::MetadeLongeDoZero);
    // Refused when escala yields no value or a negative one.
    if (!n || *n < 0) recusa(l, "VALOR_MORA_DIARIA", l[C::VALOR_MORA_DIARIA]);
    s = std::to_string(*n);
    return s;
}

std::string_view nomeEmpresaMae(const Linha& l, std::string&) {
    const std::string_view mae = l[C::NOME_EMPRESA_MAE];
    // A name of only blanks counts as absent.
    return texto::Apara(mae).empty() ? l[C::NOME_EMPRESA] : mae;
}

std::string_view diasProtestoVoiter(const Linha& l, std::string&) {
    const std::string_view v = l[C::DIAS_PROTESTO];
    // Counted in characters, not bytes.
    if (texto::comprimento(v) > 2) recusa(l, "DIAS_PROTESTO", v);
    return v;
}

}  // namespace quelvora::cnab::cnab400::itau
