// Banco Rural, Prosper and Cruzeiro do Sul: CNAB 400 files with one record per title, numbered by
// the title query. Prosper and Cruzeiro do Sul are the Itaú-style shape with a header of their own
// (no remittance words: the company code travels at 027-038); Rural moves the shape's fields from
// 063 on and takes the company name and the bank code from the account's settings (Q_Parametros,
// Q_Banco).
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "cnab/layouts/cnab400/outros_regras.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::cnab::cnab400::outros {
namespace {

using namespace forma_itau;
constexpr Tx kNada = Tx::Nenhuma;

// ---- Prosper and Cruzeiro do Sul --------------------------------------------------------------------
constexpr Registro kHeaderProsper = registro("header", 1, 400, {
    lit(  1, "0"),                                                          // 001     tipo de registro
    brancos(  2, 25),                                                       // 002-026
    zero(  27, 12, col(C::CODIGO_EMPRESA_BANCO)),                           // 027-038 código da empresa
    brancos( 39,  8),                                                       // 039-046
    espaco( 47, 30, col(C::NOME_EMPRESA), kTexto, 30),                      // 047-076 nome da empresa
    brancos( 77, 18),                                                       // 077-094
    zero(  95,  6, col(C::DATA_REMESSA)),                                   // 095-100 data de gravação
    brancos(101,  8),                                                       // 101-108
    zero( 109,  2, col(C::USO_BANCO_COBRANCA)),                             // 109-110 uso do banco
    zeros(111, 12),                                                         // 111-122
    brancos(123, 272),                                                      // 123-394
    lit(395, "000001"),                                                     // 395-400 sequencial
});

constexpr RegistrosSimples kProsper{
    .header = kHeaderProsper,
    .detalhe = patch(kDetalhe, {
        brancos(  2,  2),                                                   // 002-003
        zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                          // 004-017 CNPJ da empresa
        zero(  18, 12, col(C::CODIGO_EMPRESA_BANCO)),                       // 018-029 código da empresa
        espaco( 63, 12, col(C::NOSSO_NUMERO), kMaiusculas, 12),             // 063-074 nosso número
        brancos( 75,  8),                                                   // 075-082
        zeros( 83,  3),                                                     // 083-085
        brancos( 86, 21),                                                   // 086-106
        zero( 107,  2, col(C::CARTEIRA_IMPRESSAO)),                         // 107-108 carteira
        brancos(140,  8),                                                   // 140-147
        lit(148, "01"),                                                     // 148-149 espécie
        alfa(150,  1, calc("aceite", aceiteComoEsta)),                      // 150     aceite S/N
        lit(157, "0000"),                                                   // 157-160 instruções
        brancos(193, 13),                                                   // 193-205
        brancos(352, 34),                                                   // 352-385
        zero( 386,  6, col(C::DATA_VENCIMENTO)),                            // 386-391 data de mora
        brancos(394,  1),                                                   // 394
    }),
    .trailer = kTrailer};

// Amounts at 161-218 travel as the title query delivers them, the digits of value x 100.
constexpr RegistrosSimples kCruzeiroDoSul{
    .header = patch(kHeaderProsper, {
        zero( 109, 12, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 12),         // 109-120 código do cedente
        brancos(121, 274),                                                  // 121-394
    }),
    .detalhe = patch(kDetalhe, {
        brancos(  2,  2),                                                   // 002-003
        zero(  18, 12, col(C::CODIGO_EMPRESA_BANCO)),                       // 018-029 código da empresa
        alfa( 38, 25, col(C::SEU_NUMERO), kMaiusculas),                     // 038-062 uso da empresa
        comLetras(zero(  63, 12, col(C::NOSSO_NUMERO))),                               // 063-074 nosso número
        brancos( 75,  8),                                                   // 075-082
        lit( 83, "237"),                                                    // 083-085 banco
        brancos( 86, 21),                                                   // 086-106
        zero( 107,  2, col(C::CARTEIRA_IMPRESSAO), 2),                      // 107-108 carteira
        espaco(111, 10, col(C::SEQUENCIAL_TITULO_RECEBER), kNada, 10),      // 111-120 nº do documento
        num( 127, 13, col(C::VALOR)),                                       // 127-139 valor do título
        brancos(140,  8),                                                   // 140-147
        comLetras(zero( 148,  2, col(C::ESPECIE_BOLETO), 2)),                          // 148-149 espécie
        brancos(193, 13),                                                   // 193-205
        brancos(382,  4),                                                   // 382-385
        zero( 386,  6, col(C::DATA_VENCIMENTO)),                            // 386-391 data de mora
        brancos(394,  1),                                                   // 394
    }),
    .trailer = kTrailer};

// ---- Banco Rural ------------------------------------------------------------------------------------
// The header and the detail take a stretch from the account's settings: the company name from
// Q_Parametros and the bank code from Q_Banco.
constexpr Registro kRuralHeaderInicio = registro("header", 1, 46, {
    lit(  1, "0"),                                                          // 001     tipo de registro
    lit(  2, "9"),                                                          // 002     operação
    lit(  3, "REMESSA"),                                                    // 003-009 literal remessa
    lit( 10, "01"),                                                         // 010-011 código do serviço
    espaco( 12, 15, cte("COBRANCA")),                                       // 012-026 literal serviço
    zero(  27, 14, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 14),             // 027-040 código da empresa
    brancos( 41,  6),                                                       // 041-046
});
constexpr Registro kRuralHeaderEmpresa = registro("header", 47, 76, {
    espaco( 47, 30, col(C::RAZAO_SOCIAL), kTexto, 30),                      // 047-076 nome da empresa
});
constexpr Registro kRuralHeaderBanco = registro("header", 77, 79, {
    zero(  77,  3, calc("Q_Banco.CODIGO_BANCO", codigoBanco)),              // 077-079 código do banco
});
constexpr Registro kRuralHeaderFim = registro("header", 80, 400, {
    espaco( 80, 15, cte("RURAL")),                                          // 080-094 nome do banco
    brancos( 95, 15),                                                       // 095-109
    lit(110, "CD0V01"),                                                     // 110-115 versão
    brancos(116, 279),                                                      // 116-394
    lit(395, "000001"),                                                     // 395-400 sequencial
});

constexpr Registro kRuralDetalheInicio = registro("detalhe", 1, 139, {
    lit(  1, "1"),                                                          // 001     tipo de registro
    brancos(  2, 16),                                                       // 002-017
    zero(  18, 14, col(C::IDENTIFICACAO_EMPRESA_COBRANCA), 14),             // 018-031 código da empresa
    zero(  32,  2, col(C::DIAS_PROTESTO)),                                  // 032-033 prazo de protesto
    zero(  34,  2, col(C::MOEDA)),                                          // 034-035 moeda
    lit( 36, "2"),                                                          // 036
    brancos( 37,  1),                                                       // 037
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),                   // 038-062 uso da empresa
    comLetras(zero(  63,  8, calc("nosso número", ruralNossoNumero))),                 // 063-070 nosso número
    zero(  71, 10, col(C::CODIGO_EMPRESA_BANCO)),                           // 071-080 código do cedente
    brancos( 81,  2),                                                       // 081-082
    lit( 83, "02"),                                                         // 083-084
    zeros( 85, 14),                                                         // 085-098
    brancos( 99,  9),                                                       // 099-107
    espaco(108,  1, col(C::CARTEIRA_IMPRESSAO), kNada, 1),                  // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                      // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10),                // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                                // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                                          // 127-139 valor do título
});
constexpr Registro kRuralDetalheBanco = registro("detalhe", 140, 142, {
    zero( 140,  3, calc("Q_Banco.CODIGO_BANCO", codigoBanco)),              // 140-142 código do banco
});
constexpr Registro kRuralDetalheFim = registro("detalhe", 143, 400, {
    brancos(143,  1),                                                       // 143
    alfa(144,  2, calc("emissão do boleto", ruralEmissao)),                 // 144-145 emissão do boleto
    alfa(146,  1, calc("aceite", aceiteAB)),                                // 146     aceite A/B
    zero( 147,  6, col(C::DATA_EMISSAO)),                                   // 147-152 data de emissão
    lit(153, "0000"),                                                       // 153-156 instruções
    zero( 157, 13, col(C::VALOR_MORA_DIARIA)),                              // 157-169 juros de 1 dia
    zero( 170,  6, col(C::DATA_DESCONTO)),                                  // 170-175 desconto até
    zero( 176, 13, col(C::VALOR_DESCONTO)),                                 // 176-188 valor do desconto
    zeros(189, 13),                                                         // 189-201 IOF
    zero( 202, 13, col(C::VALOR_ABATIMENTO)),                               // 202-214 abatimento
    espaco(215,  2, col(C::TIPO_INSCRICAO_CLIENTE)),                        // 215-216 tipo do pagador
    zero( 217, 14, col(C::CPF_CNPJ_CLIENTE)),                               // 217-230 CNPJ/CPF do pagador
    espaco(231, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),              // 231-270 nome do pagador
    espaco(271, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),                  // 271-310 logradouro
    brancos(311, 12),                                                       // 311-322
    zero( 323,  8, col(C::CEP_CLIENTE)),                                    // 323-330 CEP
    espaco(331, 15, col(C::CIDADE_CLIENTE), kTexto, 15),                    // 331-345 cidade
    espaco(346,  2, col(C::UF_CLIENTE), kTexto, 2),                         // 346-347 UF
    lit(348, "1"),                                                          // 348
    brancos(349, 46),                                                       // 349-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

// A settings query of the account, on its first row.
RowSource& configuracao(RowSource* q, std::string_view nome) {
    if (q == nullptr) throw ErroLayout("A consulta " + std::string(nome) + " não foi aberta para o Banco Rural.");
    if (!q->first())
        throw ErroLayout("A consulta " + std::string(nome) + " não trouxe os dados da conta para o Banco Rural; o arquivo não foi gerado.");
    return *q;
}

class EscritorRural final : public Escritor {
public:
    constexpr EscritorRural() : Escritor("ex_gera_remessa_cobranca_rural", FonteDados::qryRemessaCNAB400, {kCnab400, "o Banco Rural"}) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        LayoutEscrito l{"CNAB 400", {}};
        l.linha(Papel::Header, kRuralHeaderInicio, &kRuralHeaderEmpresa, &kRuralHeaderBanco, &kRuralHeaderFim);
        l.linha(Papel::Detalhe, kRuralDetalheInicio, &kRuralDetalheBanco, &kRuralDetalheFim);
        l.linha(Papel::Trailer, kTrailer);
        return {l};
    }

protected:
    void geraRegistros(Geracao& g) const override {
        MemoryRowSource empresa = MemoryRowSource::snapshot(configuracao(g.contexto().Q_Parametros, "Q_Parametros"));
        MemoryRowSource banco = MemoryRowSource::snapshot(configuracao(g.contexto().Q_Banco, "Q_Banco"));
        empresa.first();
        banco.first();
        const Linha e(empresa), b(banco);
        const Linha& p = g.primeira();
        g.grava({{kRuralHeaderInicio, p, "1"}, {kRuralHeaderEmpresa, e, "1"}, {kRuralHeaderBanco, b, "1"}, {kRuralHeaderFim, p, "1"}});
        do {
            const Linha& l = g.linha();
            const std::string_view n = l[C::SEQUENCIAL_LINHA];
            g.grava({{kRuralDetalheInicio, l, n}, {kRuralDetalheBanco, b, n}, {kRuralDetalheFim, l, n}});
        } while (g.dados().next());
        g.grava(kTrailer, p, p[C::TOTAL_LINHAS]);
    }
};

}  // namespace
}  // namespace quelvora::cnab::cnab400::outros

namespace quelvora::cnab::exportados {
namespace {
using namespace cnab400::outros;
using cnab400::EscritorSimples;
constexpr auto kQry = FonteDados::qryRemessaCNAB400;
const EscritorSimples kProsperW{"ex_gera_remessa_cobranca_prosper", kQry, {kCnab400, "o Banco Prosper"}, kProsper};
const EscritorSimples kCruzeiroW{"ex_gera_remessa_cobranca_cruzeirodosul", kQry, {kCnab400, "o Banco Cruzeiro do Sul"},
                                 kCruzeiroDoSul};
const EscritorRural kRuralW;
}  // namespace

const Escritor& ex_gera_remessa_cobranca_prosper = kProsperW;
const Escritor& ex_gera_remessa_cobranca_cruzeirodosul = kCruzeiroW;
const Escritor& ex_gera_remessa_cobranca_rural = kRuralW;
}  // namespace quelvora::cnab::exportados
