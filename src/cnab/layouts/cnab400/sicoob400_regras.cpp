// Sicoob CNAB 400 computed fields. Rates are scaled from the exact decimal the query delivers and
// rounded half to even, as the ERP rounds.
#include "cnab/layouts/cnab400/sicoob400_regras.hpp"

#include "cnab/decimal.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::sicoob400 {
namespace {

using C = Col;

// Scales the decimal by fator and rounds half to even. A value that cannot be scaled, or a
// negative one, refuses the file and names the column and the title.
std::string_view taxa(const Linha& l, Col c, std::int64_t fator, std::string& s) {
    const std::optional<std::int64_t> n = escala(l.decimal(c), fator, Arredondamento::MetadeParaPar);
    if (!n || *n < 0)
        throw ErroCampo("O percentual \"" + std::string(l[c]) + "\" de " + std::string(nomeColuna(c)) +
                        " não pode ser enviado ao Sicoob, " + l.titulo() + "; o arquivo não foi gerado.");
    s = std::to_string(*n);
    return s;
}

}  // namespace

std::string_view sacadorImpresso(const Linha& l, std::string&) { return regras::imprimeSacador(l) ? "A" : ""; }

// Writes "1" only when the acceptance's first letter is "A"; s is the buffer used by
// aceitePrimeiraLetra.
std::string_view aceite(const Linha& l, std::string& s) {
    return regras::aceitePrimeiraLetra(l, s) == "A" ? "1" : "0";
}

// The factor is 30 × 10000. For example, 0.033 a day becomes 9900, which is 0.99 with four places.
std::string_view moraMensal(const Linha& l, std::string& s) { return taxa(l, C::PORCENTAGEM_MORA_DIARIA, 300000, s); }

// For example, a 2% fine becomes 20000.
std::string_view multa(const Linha& l, std::string& s) { return taxa(l, C::PORCENTAGEM_MULTA, 10000, s); }

// Only the first row is read, and both instructions must be exactly 1.
bool mensagemPadrao(const Linha& primeira) {
    return primeira.inteiro(C::INSTRUCAO_1) == 1 && primeira.inteiro(C::INSTRUCAO_2) == 1;
}

}  // namespace quelvora::cnab::cnab400::sicoob400
