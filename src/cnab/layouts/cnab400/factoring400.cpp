// The CNAB 400 layout of the factoring partners ZFAC, Kobold and Trend Bank: the company code at
// 023-030, the payer's name and address from 279 on and a five-digit line number at 396-400 (the
// last five digits of the line's number). Kobold sends its nosso número with the check digit that
// the ERP's remittance package computes for each title (Q_DigitoKobold); the number and its digit
// must fit the field's ten positions, they are never cut.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/bradesco_regras.hpp"
#include "cnab/layouts/cnab400/com_extras.hpp"
#include "cnab/layouts/cnab400/correspondentes_regras.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "cnab/layouts/regras_comuns.hpp"
#include "quelvora/erros.hpp"
#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::factoring {
namespace {

using namespace forma_itau;
using namespace correspondentes;

constexpr Registro kHeaderZfac = registro("header", 1, 400, {
    lit(  1, "0"),                                                      // 001     tipo de registro
    lit(  2, "1"),                                                      // 002     operação
    lit(  3, "REMESSA"),                                                // 003-009 literal remessa
    lit( 10, "01"),                                                     // 010-011 código do serviço
    lit( 12, "COBRANCA "),                                              // 012-020 literal serviço
    brancos( 21, 12),                                                   // 021-032
    zero(  33,  8, col(C::CODIGO_EMPRESA_BANCO), 8),                    // 033-040 código da empresa
    brancos( 41,  7),                                                   // 041-047
    espaco( 48, 30, col(C::NOME_EMPRESA), kTexto, 30),                  // 048-077 nome da empresa
    brancos( 78, 18),                                                   // 078-095
    zero(  96,  6, col(C::DATA_REMESSA)),                               // 096-101 data de gravação
    brancos(102, 293),                                                  // 102-394
    lit(395, "000001"),                                                 // 395-400 sequencial do registro
});

constexpr Registro kHeaderKobold = patch(kHeaderZfac, {
    espaco( 12,  9, cte("COBRANCA")),                                   // 012-020 literal serviço
    espaco( 48, 30, col(C::NOME_EMPRESA), Tx::Nenhuma, 30),             // 048-077 nome da empresa, como cadastrado
});

constexpr Registro kHeaderTrend = patch(kHeaderZfac, {
    alfa(  12,  9, cte("COBRANCA")),                                    // 012-020 literal serviço
    num(   33,  8, col(C::CODIGO_EMPRESA_BANCO)),                       // 033-040 código da empresa
    alfa(  48, 30, col(C::NOME_EMPRESA), kTexto),                       // 048-077 nome da empresa
    num(   96,  6, col(C::DATA_REMESSA)),                               // 096-101 data de gravação
});

constexpr Registro kDetalheZfac = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                                      // 001     tipo de registro
    brancos(  2, 21),                                                   // 002-022
    zero(  23,  8, col(C::CODIGO_EMPRESA_BANCO), 8),                    // 023-030 código da empresa
    espaco( 31, 32, col(C::SEU_NUMERO), kMaiusculas, 32),               // 031-062 uso da empresa
    lit( 63, "0000000000"),                                             // 063-072 nosso número
    brancos( 73, 36),                                                   // 073-108
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                  // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10),            // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                            // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                                      // 127-139 valor do título
    brancos(140,  9),                                                   // 140-148
    lit(149, "D"),                                                      // 149     espécie
    lit(150, "F"),                                                      // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                               // 151-156 data de emissão
    zero( 157, 13, col(C::VALOR_DESCONTO)),                             // 157-169 valor do desconto
    zero( 170,  6, col(C::DATA_DESCONTO)),                              // 170-175 desconto até
    espaco(176, 10, calc("telefone do pagador", foneUltimos10)),        // 176-185 telefone do pagador
    brancos(186, 64),                                                   // 186-249
    zero( 250, 13, col(C::VALOR_ABATIMENTO)),                           // 250-262 valor do abatimento
    brancos(263,  2),                                                   // 263-264
    zero( 265, 14, col(C::CPF_CNPJ_CLIENTE)),                           // 265-278 CNPJ/CPF do pagador
    espaco(279, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),          // 279-318 nome do pagador
    espaco(319, 37, col(C::ENDERECO_CLIENTE), kTexto, 37),              // 319-355 logradouro
    espaco(356, 15, col(C::BAIRRO_CLIENTE), kTexto, 15),                // 356-370 bairro
    zero( 371,  8, col(C::CEP_CLIENTE)),                                // 371-378 CEP
    espaco(379, 15, col(C::CIDADE_CLIENTE), kTexto, 15),                // 379-393 cidade
    espaco(394,  2, col(C::UF_CLIENTE), kTexto, 2),                     // 394-395 UF
    zero( 396,  5, kNumeroLinha),                                       // 396-400 sequencial do registro
});

// Kobold's nosso número with its check digit, supplied by the writer for each title.
constexpr Fonte kNossoNumeroKobold{Fonte::Tipo::NumeroLinha, {}, "nosso número com dígito", nullptr};

constexpr Registro kDetalheKobold = patch(kDetalheZfac, {
    espaco( 31, 32, col(C::SEU_NUMERO)),                                // 031-062 uso da empresa
    comLetras(zero(63, 10, kNossoNumeroKobold)),                        // 063-072 nosso número e dígito ("." without a number)
    lit( 73, "0000"),                                                   // 073-076
    brancos( 77, 32),                                                   // 077-108
    espaco(111, 10, col(C::NUMERO_TITULO)),                             // 111-120 nº do documento
    num(  127, 13, col(C::VALOR_ABERTO)),                               // 127-139 valor em aberto
    comLetras(zero(149, 1, col(C::ESPECIE_BOLETO), 1)),                 // 149     espécie (first letter of the kind)
    zeros(157, 13),                                                     // 157-169 valor do desconto
    zero( 176, 10, col(C::NOTA_FISCAL)),                                // 176-185 nota fiscal
    zeros(250, 13),                                                     // 250-262 valor do abatimento
});
// The detail in three stretches: before the nosso número, the nosso número, after it.
consteval Registro trecho(const Registro& base, std::uint16_t inicio, std::uint16_t fim) {
    Registro r{base.nome, inicio, fim, {}, 0};
    for (const Campo& c : base)
        if (c.pos >= inicio && c.pos <= fim) r.campos[r.n++] = c;
    detalhe::confere(r);
    return r;
}
constexpr Registro kKoboldAntes = trecho(kDetalheKobold, 1, 62);
constexpr Registro kKoboldNossoNumero = trecho(kDetalheKobold, 63, 72);
constexpr Registro kKoboldDepois = trecho(kDetalheKobold, 73, 400);

constexpr Registro kDetalheTrend = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                                      // 001     tipo de registro
    zeros(  2, 21),                                                     // 002-022
    num(   23,  8, col(C::CODIGO_EMPRESA_BANCO)),                       // 023-030 código da empresa
    alfa(  31, 32, col(C::SEU_NUMERO), kMaiusculas),                    // 031-062 uso da empresa
    zeros( 63,  8),                                                     // 063-070
    alfa(  71, 12, calc("nosso número", bradesco::nossoNumero), kMaiusculas),  // 071-082 nosso número
    brancos( 83, 26),                                                   // 083-108
    num(  109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                  // 109-110 código de ocorrência
    alfa( 111, 10, col(C::NUMERO_TITULO), kMaiusculas),                 // 111-120 nº do documento
    num(  121,  6, col(C::DATA_VENCIMENTO)),                            // 121-126 vencimento
    num(  127, 13, col(C::VALOR)),                                      // 127-139 valor do título
    brancos(140,  9),                                                   // 140-148
    lit(149, "D"),                                                      // 149     espécie
    lit(150, "F"),                                                      // 150     aceite
    num(  151,  6, col(C::DATA_EMISSAO)),                               // 151-156 data de emissão
    num(  157, 13, col(C::VALOR_DESCONTO)),                             // 157-169 valor do desconto
    num(  170,  6, col(C::DATA_DESCONTO)),                              // 170-175 desconto até
    alfa( 176, 10, col(C::FONE_CLIENTE)),                               // 176-185 telefone do pagador
    brancos(186, 64),                                                   // 186-249
    num(  250, 13, col(C::VALOR_ABATIMENTO)),                           // 250-262 valor do abatimento
    brancos(263,  2),                                                   // 263-264
    num(  265, 14, col(C::CPF_CNPJ_CLIENTE)),                           // 265-278 CNPJ/CPF do pagador
    alfa( 279, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto),               // 279-318 nome do pagador
    alfa( 319, 37, col(C::ENDERECO_CLIENTE), kTexto),                   // 319-355 logradouro
    alfa( 356, 15, col(C::BAIRRO_CLIENTE), kTexto),                     // 356-370 bairro
    num(  371,  8, col(C::CEP_CLIENTE)),                                // 371-378 CEP
    alfa( 379, 15, col(C::CIDADE_CLIENTE), kTexto),                     // 379-393 cidade
    alfa( 394,  2, col(C::UF_CLIENTE), kTexto),                         // 394-395 UF
    num(  396,  5, kNumeroLinha),                                       // 396-400 sequencial do registro
});

constexpr Registro kTrailerTrend = patch(forma_itau::kTrailer, {num(395, 6, kNumeroLinha)});

using N = extras::Numeracao;
constexpr extras::Membro kZfac{
    .header = kHeaderZfac, .detalhe = kDetalheZfac, .trailer = forma_itau::kTrailer, .detalheCincoDigitos = true};
constexpr extras::Membro kKobold{
    .header = kHeaderKobold, .detalhe = kDetalheKobold, .trailer = forma_itau::kTrailer, .detalheCincoDigitos = true};
constexpr extras::Membro kTrend{.header = kHeaderTrend,
                                .detalhe = kDetalheTrend,
                                .trailer = kTrailerTrend,
                                .numeracao = N::Contador,
                                .detalheCincoDigitos = true,
                                .trailerDaConsulta = true};

std::string seuNumero(const Linha& l) { return std::string(texto::Apara(l[Col::SEU_NUMERO])); }

class EscritorKobold final : public extras::EscritorComExtras {
public:
    using EscritorComExtras::EscritorComExtras;

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        const FormaLinha detalhe{Papel::Detalhe, {&kKoboldAntes, &kKoboldNossoNumero, &kKoboldDepois, nullptr}};
        return {layoutDe("CNAB 400", kKobold, &detalhe)};
    }

protected:
    void gravaDetalhe(Geracao& g, const extras::Membro&, std::string_view numero) const override {
        const Linha& l = g.linha();
        const std::string_view nossoNumero = texto::Apara(l[Col::NOSSO_NUMERO]);
        std::string campo;
        if (nossoNumero == "." || nossoNumero == "0") campo.assign(texto::Primeiros(l[Col::NOSSO_NUMERO], 10));
        else campo = nossoNumeroComDigito(g, l, nossoNumero);
        g.grava({{kKoboldAntes, l, numero}, {kKoboldNossoNumero, l, campo}, {kKoboldDepois, l, numero}});
    }

private:
    // The number followed by the check digit the ERP's package computes for agency, account, wallet
    // and number; both must fit the field's ten positions.
    std::string nossoNumeroComDigito(Geracao& g, const Linha& l, std::string_view nossoNumero) const {
        RowSource* q = g.contexto().Q_DigitoKobold;
        if (q == nullptr) throw ErroLayout("A consulta Q_DigitoKobold não foi aberta para " + std::string(nome()) + ".");
        std::string parametro(l[Col::PREFIXO_AGENCIA]);
        parametro.append(texto::RetZero(l[Col::CONTA_CORRENTE], 5)).append(l[Col::CODIGO_CARTEIRA]).append(l[Col::NOSSO_NUMERO]);
        q->close();
        q->setParam("P_NUMERO", parametro);
        q->open();
        std::string digito;
        if (q->first()) digito.assign(texto::Apara(Linha(*q)[Col::DIGITO]));
        q->close();
        if (digito.empty())
            throw ErroCampo("O dígito do nosso número \"" + std::string(nossoNumero) + "\" do título SEU_NUMERO \"" +
                            seuNumero(l) + "\" não foi calculado (NUMERO_TITULO_KOBOLD); o arquivo não foi gerado.");
        std::string_view significativo = nossoNumero;
        while (significativo.size() > 1 && significativo.front() == '0') significativo.remove_prefix(1);
        if (texto::comprimento(significativo) + texto::comprimento(digito) > 10)
            throw ErroCampo("O nosso número \"" + std::string(nossoNumero) + "\" com o dígito \"" + digito +
                            "\" não cabe nas 10 posições do campo (posições 063-072) do detalhe de " + std::string(nome()) +
                            ", título SEU_NUMERO \"" + seuNumero(l) + "\". O número não foi cortado e o arquivo não foi gerado.");
        return std::string(significativo) + digito;
    }
};

}  // namespace
}  // namespace quelvora::cnab::cnab400::factoring

namespace quelvora::cnab::exportados {
namespace {
using cnab400::extras::EscritorComExtras;
namespace fac = cnab400::factoring;
const EscritorComExtras kZfacW{"ex_gera_remessa_cobranca_zfac", {kCnab400, "a Factoring ZFAC"}, fac::kZfac};
const fac::EscritorKobold kKoboldW{"ex_gera_remessa_cobranca_kobold", {kCnab400, "a Factoring Kobold"}, fac::kKobold};
const EscritorComExtras kTrendW{"ex_gera_remessa_cobranca_trend_bank", {kCnab400, "o Banco TrendBank"}, fac::kTrend};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_kobold = kKoboldW;
const Escritor& ex_gera_remessa_cobranca_trend_bank = kTrendW;
const Escritor& ex_gera_remessa_cobranca_zfac = kZfacW;
}  // namespace quelvora::cnab::exportados
