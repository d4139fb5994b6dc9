// Pine, BIC, Paulista and Banestes: the Itaú-style CNAB 400 shape with the changes of each bank and
// the records each one writes after a title's detail, every line numbered by the writer. Pine adds
// the invoice record (type 4) in Banco Fibra's form, BIC a second record of the title (type 2),
// Paulista the boleto message (type 2) and Banestes a second type 1 record with the guarantor.
#include "cnab/layouts/cnab400/outros_contador.hpp"

#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"
#include "cnab/layouts/cnab400/outros_regras.hpp"
#include "cnab/layouts/cnab400/paulista_mensagem.hpp"

namespace quelvora::cnab::cnab400::outros {

void EscritorContador::geraRegistros(Geracao& g) const {
    const ComContador& r = m_registros;
    g.grava(r.header, g.primeira(), g.proximaLinha());
    do {
        const Linha& l = g.linha();
        g.grava(r.detalhe, l, g.proximaLinha());
        if (r.depoisDoDetalhe != nullptr) r.depoisDoDetalhe(g, l);
    } while (g.dados().next());
    g.grava(r.trailer, g.primeira(), g.proximaLinha());
}

std::vector<LayoutEscrito> EscritorContador::layouts() const {
    const ComContador& r = m_registros;
    LayoutEscrito l{"CNAB 400", {}};
    l.linha(Papel::Header, r.header).linha(Papel::Detalhe, r.detalhe);
    if (r.linhaDepois != nullptr) l.linhas.push_back(r.linhaDepois());
    l.linha(Papel::Trailer, r.trailer);
    return {l};
}

namespace {

using namespace forma_itau;
constexpr Tx kNada = Tx::Nenhuma;

// ---- Pine (643) -------------------------------------------------------------------------------------
// Invoice record (type 4), Banco Fibra's form: one invoice and two empty invoice slots.
constexpr Registro kNotaPine = registro("nota fiscal (tipo 4)", 1, 400, {
    lit(  1, "4"),                                                          // 001     tipo de registro
    espaco(  2, 15, col(C::NOTA_SAIDA), kNada, 15),                         // 002-016 número da nota
    zero(  17, 13, col(C::VALOR_TOTAL_NOTA_FORMATADO)),                     // 017-029 valor da nota
    espaco( 30,  8, col(C::DATA_EMISSAO_NOTA), kNada, 8),                   // 030-037 emissão da nota
    semCortar(espaco(38, 44, col(C::CHAVE_ACESSO_NFE))),                    // 038-081 chave de acesso
    brancos( 82, 15), zeros( 97, 13), brancos(110,  8), brancos(118, 44),   // 082-161 segunda nota (vazia)
    brancos(162, 15), zeros(177, 13), brancos(190,  8), brancos(198, 44),   // 162-241 terceira nota (vazia)
    brancos(242, 153),                                                      // 242-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

void notaPine(Geracao& g, const Linha& l) {
    if (!l.nulo(C::NOTA_SAIDA)) g.grava(kNotaPine, l, g.proximaLinha());
}

constexpr ComContador kPine{
    .header = patch(kHeader, {
        zero(  27,  8, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),             // 027-034 código da empresa
        brancos( 35, 12),                                                   // 035-046
        lit( 77, "643"),                                                    // 077-079 banco
        espaco( 80, 15, cte("PINE S/A")),                                   // 080-094 nome do banco
    }),
    .detalhe = patch(kDetalhe, {
        semCortar(espaco(18, 20, col(C::IDENTIFICACAO_EMPRESA_COBRANCA))),  // 018-037 código da empresa
        comLetras(zero(  63, 11, col(C::NOSSO_NUMERO), kMaiusculas, 11)),              // 063-073 nosso número
        brancos( 74, 16),                                                   // 074-089
        alfa( 90,  1, calc("multa", pineFlagMulta)),                        // 090     multa em percentual
        zero(  91, 13, col(C::PORCENTAGEM_MULTA_4C)),                       // 091-103 percentual de multa
        alfa(104,  2, calc("código da multa", pineCodigoMulta)),            // 104-105 código da multa
        brancos(106,  2),                                                   // 106-107
        zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA), 2),               // 109-110 código de ocorrência
        comLetras(zero( 111, 10, col(C::NUMERO_TITULO))),                              // 111-120 nº do documento
        zero( 140,  3, calc("CODIGO_BANCO", bancoDoTitulo)),                // 140-142 banco do título
        zeros(143,  5),                                                     // 143-147 agência cobradora
        lit(148, "01"),                                                     // 148-149 espécie
        alfa(150,  1, calc("aceite", regras::aceitePrimeiraLetra)),         // 150     aceite
        zero( 157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
        zero( 159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
    }),
    .trailer = kTrailer,
    .depoisDoDetalhe = notaPine,
    .linhaDepois = [] { return FormaLinha{Papel::Complemento, {&kNotaPine, nullptr, nullptr, nullptr}}; }};

// ---- BIC (320): from position 221 on the detail is one place to the right of the shape -----------
constexpr Registro kSegundoBic = registro("registro 2", 1, 400, {
    lit(  1, "2"),                                                          // 001     tipo de registro
    num(   2,  2, col(C::TIPO_INSCRICAO_CLIENTE)),                          // 002-003 tipo do pagador
    zero(   4, 15, col(C::INSCRICAO_EMPRESA)),                              // 004-018 CNPJ da empresa
    zero(  19, 10, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),                 // 019-028 código da empresa
    brancos( 29,  9),                                                       // 029-037
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),                   // 038-062 uso da empresa
    comLetras(zero(  63,  8, col(C::NOSSO_NUMERO), kMaiusculas, 8)),                   // 063-070 nosso número
    brancos( 71, 77),                                                       // 071-147
    lit(148, "00"),                                                         // 148-149
    zeros(150, 15),                                                         // 150-164
    brancos(165, 230),                                                      // 165-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

void segundoBic(Geracao& g, const Linha& l) { g.grava(kSegundoBic, l, g.proximaLinha()); }

constexpr ComContador kBic{
    .header = patch(kHeader, {
        lit( 10, "02"),                                                     // 010-011 código do serviço
        zero(  27, 10, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),             // 027-036 código da empresa
        brancos( 37,  7),                                                   // 037-043
        zero(  44,  3, col(C::PREFIXO_AGENCIA), 3),                         // 044-046 agência
        lit( 77, "320"),                                                    // 077-079 banco
        espaco( 80, 15, cte("BICBANCO")),                                   // 080-094 nome do banco
        lit(101, "01600"),                                                  // 101-105 densidade
        lit(106, "BPI"),                                                    // 106-108 unidade de densidade
        zero( 109,  7, col(C::NUMERO_REMESSA)),                             // 109-115 número da remessa
        brancos(116, 279),                                                  // 116-394
    }),
    .detalhe = patch(kDetalhe, {
        zero(   4, 15, col(C::INSCRICAO_EMPRESA)),                          // 004-018 CNPJ da empresa
        zero(  19, 10, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),             // 019-028 código da empresa
        brancos( 29,  9),                                                   // 029-037
        comLetras(zero(  63,  8, col(C::NOSSO_NUMERO), kMaiusculas, 8)),               // 063-070 nosso número
        brancos( 71, 37),                                                   // 071-107
        espaco(108,  1, col(C::TIPO_COBRANCA)),                             // 108     carteira (1 simples, 4 caucionada)
        comLetras(zero( 111, 10, col(C::NUMERO_TITULO), kMaiusculas, 10)),             // 111-120 nº do documento
        lit(140, "320"),                                                    // 140-142 banco
        alfa(143,  5, calc("agência cobradora", bicAgencia)),               // 143-147 agência cobradora
        alfa(148,  2, calc("espécie", bicEspecie)),                         // 148-149 espécie
        num( 157,  2, col(C::INSTRUCAO_1)),                                 // 157-158 instrução 1
        num( 159,  2, col(C::INSTRUCAO_2)),                                 // 159-160 instrução 2
        zero( 161, 13, calc("juros de 1 dia", bicJuros)),                   // 161-173 multa ao dia ou juros
        zero( 221, 15, col(C::CPF_CNPJ_CLIENTE)),                           // 221-235 CNPJ/CPF do pagador
        espaco(236, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),          // 236-275 nome do pagador
        espaco(276, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),              // 276-315 logradouro
        espaco(316, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),                // 316-327 bairro
        zero( 328,  8, col(C::CEP_CLIENTE)),                                // 328-335 CEP
        espaco(336, 15, col(C::CIDADE_CLIENTE), kTexto, 15),                // 336-350 cidade
        espaco(351,  2, col(C::UF_CLIENTE), kTexto, 2),                     // 351-352 UF
        alfa(353,  1, calc("multa", bicFlagMulta)),                         // 353     multa: 2 percentual, 3 sem
        zero( 354,  6, calc("data da multa", bicDataMulta)),                // 354-359 data da multa
        zero( 360, 13, calc("percentual de multa", bicPercentualMulta)),    // 360-372 percentual de multa
        brancos(373, 19),                                                   // 373-391
        zero( 394,  1, col(C::MOEDA)),                                      // 394     moeda
    }),
    .trailer = kTrailer,
    .depoisDoDetalhe = segundoBic,
    .linhaDepois = [] { return FormaLinha{Papel::Complemento, {&kSegundoBic, nullptr, nullptr, nullptr}}; }};

// ---- Paulista (611) ---------------------------------------------------------------------------------
constexpr ComContador kPaulista{
    .header = patch(kHeader, {
        zero(  27, 14, col(C::CODIGO_EMPRESA_BANCO), 14),                   // 027-040 código da empresa
        brancos( 41,  6),                                                   // 041-046
        espaco( 47, 30, calc("nome da empresa", nomeEmpresaOuBanco), kTexto, 30),  // 047-076 empresa
        lit( 77, "611"),                                                    // 077-079 banco
        lit( 80, "Banco Paulista "),                                        // 080-094 nome do banco
    }),
    .detalhe = patch(kDetalhe, {
        brancos(  2, 16),                                                   // 002-017
        zero(  18, 14, col(C::CODIGO_EMPRESA_BANCO), 14),                   // 018-031 código da empresa
        brancos( 32,  6),                                                   // 032-037
        espaco( 38, 21, calc("uso da empresa", seuNumeroPaulista), kMaiusculas),  // 038-058 uso da empresa
        zero(  59, 12, col(C::NOSSO_NUMERO_BRADESCO), kMaiusculas, 12),     // 059-070 nosso número
        zero(  71, 10, col(C::IDENTIFICACAO_EMPRESA_COBRANCA)),             // 071-080 código do cedente
        brancos( 81,  8),                                                   // 081-088
        zero(  89,  6, col(C::DATA_DESCONTO)),                              // 089-094 desconto até
        zero(  95, 13, col(C::VALOR_DESCONTO)),                             // 095-107 valor do desconto
        espaco(108,  1, col(C::CARTEIRA_REMESSA), kNada, 1),                // 108     carteira
        zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA), 2),               // 109-110 código de ocorrência
        comLetras(zero( 111, 10, col(C::NUMERO_TITULO))),                              // 111-120 nº do documento
        zeros(140,  7),                                                     // 140-146 banco e agência cobradora
        brancos(147,  1),                                                   // 147
        lit(148, "01"),                                                     // 148-149 espécie
        alfa(150,  1, calc("aceite", regras::aceitePrimeiraLetra)),         // 150     aceite
        zero( 157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
        zero( 159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
        zero( 161, 13, calc("VALOR_MORA_DIARIA", moraDiaria)),              // 161-173 juros de 1 dia
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),          // 235-274 nome do pagador
        brancos(315, 12),                                                   // 315-326
        se(regras::imprimeSacador,
           espaco(352, 40, col(C::SACADOR_AVALISTA), kTexto, 40)),          // 352-391 sacador/avalista
        brancos(392,  2),                                                   // 392-393
    }),
    .trailer = kTrailer,
    .depoisDoDetalhe = paulista::mensagem,
    .linhaDepois = paulista::linhaMensagem};

// ---- Banestes (021) ---------------------------------------------------------------------------------
// The second type 1 record of a title whose guarantor is printed and protested (instruction 24).
constexpr Registro kSacadorBanestes = registro("sacador/avalista (tipo 1)", 1, 400, {
    lit(  1, "1"),                                                          // 001     tipo de registro
    zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA), 2),                      // 002-003 tipo de inscrição
    zero(   4, 14, col(C::INSCRICAO_EMPRESA), 14),                          // 004-017 CNPJ da empresa
    zero(  18, 11, col(C::CODIGO_EMPRESA_BANCO), 11),                       // 018-028 código da empresa
    brancos( 29,  9),                                                       // 029-037
    espaco( 38, 25, col(C::SEU_NUMERO), kMaiusculas, 25),                   // 038-062 uso da empresa
    comLetras(zero(  63, 10, col(C::NOSSO_NUMERO), kMaiusculas, 10)),                  // 063-072 nosso número
    alfa( 73,  1, calc("multa", banestesFlagMulta)),                        // 073     multa
    zero(  74,  9, calc("VALOR_MULTA_FORMATADO", banestesValorMulta)),      // 074-082 valor da multa
    brancos( 83,  6),                                                       // 083-088
    zeros( 89,  4),                                                         // 089-092
    brancos( 93, 15),                                                       // 093-107
    espaco(108,  1, col(C::CARTEIRA_IMPRESSAO), kNada, 1),                  // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA), 2),                   // 109-110 código de ocorrência
    comLetras(zero( 111, 10, col(C::NUMERO_TITULO))),                                  // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                                // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                                          // 127-139 valor do título
    espaco(140, 40, col(C::SACADOR_AVALISTA), kTexto, 40),                  // 140-179 sacador/avalista
    espaco(180, 40, col(C::LOGRADOURO_SACADOR), kTexto, 40),                // 180-219 logradouro
    espaco(220, 12, col(C::BAIRRO_SACADOR), kTexto, 12),                    // 220-231 bairro
    zero( 232,  8, col(C::CEP_SACADOR), 8),                                 // 232-239 CEP
    espaco(240, 15, col(C::CIDADE_SACADOR), kTexto, 15),                    // 240-254 cidade
    espaco(255,  2, col(C::ESTADO_SACADOR), kTexto, 2),                     // 255-256 UF
    zero( 257,  2, col(C::TIPO_INSCRICAO_EMPRESA), 2),                      // 257-258 tipo de inscrição
    zero( 259, 14, col(C::INSCRICAO_EMPRESA), 14),                          // 259-272 CNPJ da empresa
    brancos(273, 122),                                                      // 273-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

void sacadorBanestes(Geracao& g, const Linha& l) {
    if (banestesRegistroSacador(l)) g.grava(kSacadorBanestes, l, g.proximaLinha());
}

constexpr ComContador kBanestes{
    .header = patch(kHeader, {
        zero(  27, 11, col(C::CODIGO_EMPRESA_BANCO), 11),                   // 027-037 código da empresa
        brancos( 38,  9),                                                   // 038-046
        espaco( 47, 30, calc("nome da empresa", nomeEmpresaOuBanco), kTexto, 30),  // 047-076 empresa
        lit( 77, "021"),                                                    // 077-079 banco
        espaco( 80, 15, cte("BANESTES")),                                   // 080-094 nome do banco
    }),
    .detalhe = patch(kDetalhe, {
        zero(   2,  2, calc("tipo de inscrição", banestesTipoInscricao), 2),  // 002-003 tipo de inscrição
        zero(   4, 14, calc("inscrição", banestesInscricao), 14),           // 004-017 CNPJ
        zero(  18, 11, col(C::CODIGO_EMPRESA_BANCO), 11),                   // 018-028 código da empresa
        brancos( 29,  9),                                                   // 029-037
        comLetras(zero(  63, 10, col(C::NOSSO_NUMERO), kMaiusculas, 10)),              // 063-072 nosso número
        alfa( 73,  1, calc("multa", banestesFlagMulta)),                    // 073     multa
        zero(  74,  9, calc("percentual de multa", banestesPercentualMulta), 9),  // 074-082 percentual
        brancos( 83,  6),                                                   // 083-088
        zeros( 89,  4),                                                     // 089-092
        se(regras::imprimeSacador,
           zero( 93,  1, calc("tipo de inscrição da empresa", banestesTipoEmpresa))),  // 093 tipo (1/2)
        se(regras::imprimeSacador,
           zero( 94, 14, col(C::INSCRICAO_EMPRESA), 14)),                   // 094-107 CNPJ da empresa
        zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA), 2),               // 109-110 código de ocorrência
        comLetras(zero( 111, 10, col(C::NUMERO_TITULO))),                              // 111-120 nº do documento
        zero( 140,  3, calc("CODIGO_BANCO", bancoDoTitulo)),                // 140-142 banco do título
        alfa(143,  5, calc("agência cobradora", banestesAgencia)),          // 143-147 agência cobradora
        lit(148, "01"),                                                     // 148-149 espécie
        alfa(150,  1, calc("aceite", regras::aceitePrimeiraLetra)),         // 150     aceite
        zero( 157,  2, col(C::INSTRUCAO_1)),                                // 157-158 instrução 1
        zero( 159,  2, col(C::INSTRUCAO_2)),                                // 159-160 instrução 2
        lit(161, "0"),                                                      // 161
        zero( 162, 12, calc("VALOR_MORA_DIARIA", moraDiaria)),              // 162-173 juros de 1 dia
        espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),          // 235-274 nome do pagador
        brancos(352, 40),                                                   // 352-391
        zeros(392,  2),                                                     // 392-393
    }),
    .trailer = kTrailer,
    .depoisDoDetalhe = sacadorBanestes,
    .linhaDepois = [] { return FormaLinha{Papel::Complemento, {&kSacadorBanestes, nullptr, nullptr, nullptr}}; }};

}  // namespace
}  // namespace quelvora::cnab::cnab400::outros

namespace quelvora::cnab::exportados {
namespace {
using namespace cnab400::outros;
const EscritorContador kPineW{"ex_gera_remessa_cobranca_pine", {kCnab400, "o Banco Pine S/A"}, kPine};
const EscritorContador kBicW{"ex_gera_remessa_cobranca_bic", {kCnab400, "o Banco BIC"}, kBic};
const EscritorContador kPaulistaW{"ex_gera_remessa_cobranca_paulista", {kCnab400, "o Banco Paulista"}, kPaulista};
const EscritorContador kBanestesW{"ex_gera_remessa_cobranca_banestes", {kCnab400, "o Banco Banestes"}, kBanestes};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_pine = kPineW;
const Escritor& ex_gera_remessa_cobranca_bic = kBicW;
const Escritor& ex_gera_remessa_cobranca_paulista = kPaulistaW;
const Escritor& ex_gera_remessa_cobranca_banestes = kBanestesW;
}  // namespace quelvora::cnab::exportados
