// Caixa Econômica Federal CNAB 400 ("Leiaute de arquivo - Cobrança Bancária CAIXA, CNAB 400"): a
// header, a detail per title, a message record (type 2) after the detail of every title the bank
// prints, and a trailer; the writer numbers the lines itself. The message comes from the template
// of bank row 738 with the title's placeholders filled in, in six lines of 40 characters.
// caixav2 is the same file with the 7-digit beneficiary code and the interest date.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/caixa_sicredi_regras.hpp"
#include "cnab/layouts/cnab400/mensagem_boleto.hpp"

namespace quelvora::cnab::cnab400::caixa {
namespace {

using C = Col;
using namespace caixa_sicredi;
constexpr Tx kTexto = Tx::Texto;
constexpr Tx kMaiusculas = Tx::Maiusculas;

constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal remessa
    lit( 10, "01"),                                             // 010-011 código do serviço
    espaco( 12, 15, cte("COBRANCA")),                           // 012-026 literal serviço
    zero(  27,  4, col(C::PREFIXO_AGENCIA), 4),                 // 027-030 agência
    zero(  31,  6, col(C::CODIGO_EMPRESA_BANCO)),               // 031-036 código do beneficiário
    brancos( 37, 10),                                           // 037-046
    espaco( 47, 30, col(C::NOME_EMPRESA), kTexto, 30),          // 047-076 nome da empresa
    espaco( 77, 18, cte("104C ECON FEDERAL")),                  // 077-094 banco
    zero(  95,  6, col(C::DATA_REMESSA)),                       // 095-100 data de gravação
    brancos(101, 289),                                          // 101-389
    zero( 390,  5, col(C::NUMERO_REMESSA)),                     // 390-394 número da remessa
    lit(395, "000001"),                                         // 395-400 sequencial
});

constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA), 2),          // 002-003 tipo de inscrição da empresa
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                  // 004-017 CNPJ/CPF da empresa
    zero(  18,  4, col(C::PREFIXO_AGENCIA), 4),                 // 018-021 agência
    zero(  22,  6, col(C::CODIGO_EMPRESA_BANCO)),               // 022-027 código do beneficiário
    espaco( 28,  2, calc("emissão do boleto", emissaoCaixa)),   // 028-029 emissão / entrega
    lit( 30, "00"),                                             // 030-031 taxa de permanência
    espaco( 32, 25, col(C::SEU_NUMERO), kMaiusculas, 25),       // 032-056 uso da empresa
    espaco( 57,  2, calc("modalidade", modalidadeCaixa)),       // 057-058 modalidade do nosso número
    comLetras(zero(59, 15, calc("nosso número", nossoNumeroCaixa), kMaiusculas, 15)),  // 059-073 nosso número (com a letra de controle)
    brancos( 74,  3),                                           // 074-076
    brancos( 77, 30),                                           // 077-106 mensagem
    espaco(107,  2, calc("carteira", carteiraCaixa)),           // 107-108 carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO), Tx::Nenhuma, 10),    // 111-120 seu número
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    lit(140, "104"),                                            // 140-142 banco
    lit(143, "00000"),                                          // 143-147 agência cobradora
    zero( 148,  2, col(C::ESPECIE_BOLETO)),                     // 148-149 espécie
    se(registrada, espaco(150, 1, col(C::ACEITE_COBRANCA))),    // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    espaco(157,  2, calc("instrução 1", protestoCaixa)),        // 157-158 primeira instrução
    lit(159, "00"),                                             // 159-160 segunda instrução
    zero( 161, 13, col(C::VALOR_MORA_DIARIA)),                  // 161-173 juros de mora por dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 data do desconto
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205 IOF
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                   // 206-218 abatimento
    zero( 219,  2, calc("tipo de inscrição", tipoInscricaoNumero)),  // 219-220 tipo de inscrição do pagador
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 CNPJ/CPF do pagador
    espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),  // 235-274 nome do pagador
    espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),      // 275-314 endereço
    espaco(315, 12, col(C::BAIRRO_CLIENTE), kTexto, 12),        // 315-326 bairro
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP
    espaco(335, 15, col(C::CIDADE_CLIENTE), kTexto, 15),        // 335-349 cidade
    espaco(350,  2, col(C::UF_CLIENTE), kTexto, 2),             // 350-351 UF
    zero( 352,  6, calc("data da multa", dataMultaCaixa)),      // 352-357 data da multa
    zero( 358, 10, col(C::VALOR_MULTA_FORMATADO)),              // 358-367 valor da multa
    espaco(368, 22, col(C::SACADOR_AVALISTA), kTexto, 22),      // 368-389 sacador/avalista
    lit(390, "00"),                                             // 390-391 terceira instrução
    zero( 392,  2, calc("prazo", prazoCaixa)),                  // 392-393 dias de protesto / devolução
    zero( 394,  1, col(C::MOEDA)),                              // 394     moeda
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

// Message record (type 2): 001-142 from the title, 143-382 the message, 383-400 below.
constexpr Registro kMensagemInicio = registro("mensagem (tipo 2)", 1, 142, {
    lit(  1, "2"),                                              // 001     tipo de registro
    zero(   2,  2, col(C::TIPO_INSCRICAO_EMPRESA), 2),          // 002-003 como no detalhe
    zero(   4, 14, col(C::INSCRICAO_EMPRESA)),                  // 004-017
    zero(  18,  4, col(C::PREFIXO_AGENCIA), 4),                 // 018-021
    zero(  22,  6, col(C::CODIGO_EMPRESA_BANCO)),               // 022-027
    brancos( 28,  4),                                           // 028-031
    brancos( 32, 25),                                           // 032-056
    espaco( 57,  2, calc("modalidade", modalidadeMensagemCaixa)),  // 057-058 modalidade
    zeros( 59, 15),                                             // 059-073 nosso número
    brancos( 74, 33),                                           // 074-106
    espaco(107,  2, calc("carteira", carteiraCaixa)),           // 107-108 carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 código de ocorrência
    brancos(111, 29),                                           // 111-139
    lit(140, "104"),                                            // 140-142 banco
});

constexpr Registro kMensagemLinhas = registro("mensagem (tipo 2)", 143, 382, {
    espaco(143, 40, col(C::MENSAGEM_1)),                        // 143-182 mensagem 1
    espaco(183, 40, col(C::MENSAGEM_2)),                        // 183-222 mensagem 2
    espaco(223, 40, col(C::MENSAGEM_3)),                        // 223-262 mensagem 3
    espaco(263, 40, col(C::MENSAGEM_4)),                        // 263-302 mensagem 4
    espaco(303, 40, col(C::MENSAGEM_5)),                        // 303-342 mensagem 5
    espaco(343, 40, col(C::MENSAGEM_6)),                        // 343-382 mensagem 6
});

constexpr Registro kMensagemFim = registro("mensagem (tipo 2)", 383, 400, {
    brancos(383, 12),                                           // 383-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    brancos(  2, 393),                                          // 002-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

// caixav2: the beneficiary code in 7 digits, the file version and the interest date.
constexpr Registro kHeaderV2 = patch(kHeader, {
    zero(  31,  7, col(C::CODIGO_EMPRESA_BANCO)),               // 031-037 código do beneficiário
    brancos( 38,  9),                                           // 038-046
    lit(101, "007"),                                            // 101-103 versão do arquivo
    brancos(104, 286),                                          // 104-389
});

constexpr Registro kDetalheV2 = patch(kDetalhe, {
    lit( 18, "000"),                                            // 018-020
    zero(  21,  7, col(C::CODIGO_EMPRESA_BANCO)),               // 021-027 código do beneficiário
    brancos( 74,  4),                                           // 074-077
    zero(  78,  6, col(C::DATA_MORA)),                          // 078-083 data dos juros de mora
    lit( 84, "0"),                                              // 084
    brancos( 85, 22),                                           // 085-106
});

constexpr Registro kMensagemInicioV2 = patch(kMensagemInicio, {
    lit( 18, "000"),                                            // 018-020
    zero(  21,  7, col(C::CODIGO_EMPRESA_BANCO)),               // 021-027 código do beneficiário
});

struct Registros {
    const Registro& header;
    const Registro& detalhe;
    const Registro& mensagem;
};

class EscritorCaixa final : public Escritor {
public:
    constexpr EscritorCaixa(std::string_view nome, const Registros& r)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, {kCnab400, "o Banco Caixa"}), m_r(r) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        LayoutEscrito l{"CNAB 400", {}};
        l.linha(Papel::Header, m_r.header).linha(Papel::Detalhe, m_r.detalhe);
        l.linha(Papel::Complemento, m_r.mensagem, &kMensagemLinhas, &kMensagemFim).linha(Papel::Trailer, kTrailer);
        return {l};
    }

protected:
    void geraRegistros(Geracao& g) const override {
        MensagemBoleto mensagem(g.contexto(), nome(), "738");
        LinhasMensagem linhas;
        const Linha textoMensagem(linhas);
        g.grava(m_r.header, g.primeira(), g.proximaLinha());
        do {
            const Linha& l = g.linha();
            g.grava(m_r.detalhe, l, g.proximaLinha());
            if (l.inteiro(C::IMPRIME_BOLETO) == 0) {
                linhas.define(fatiaMensagem(mensagem.para(l), 6, 40));
                const std::string_view n = g.proximaLinha();
                g.grava({{m_r.mensagem, l, n}, {kMensagemLinhas, textoMensagem, n}, {kMensagemFim, l, n}});
            }
        } while (g.dados().next());
        g.grava(kTrailer, g.primeira(), g.proximaLinha());
    }

private:
    const Registros& m_r;
};

constexpr Registros kV1{kHeader, kDetalhe, kMensagemInicio};
constexpr Registros kV2{kHeaderV2, kDetalheV2, kMensagemInicioV2};
const EscritorCaixa kCaixa{"ex_gera_remessa_cobranca_caixa", kV1};
const EscritorCaixa kCaixaV2{"ex_gera_remessa_cobranca_caixav2", kV2};

}  // namespace
}  // namespace quelvora::cnab::cnab400::caixa

namespace quelvora::cnab::exportados {
const Escritor& ex_gera_remessa_cobranca_caixa = cnab400::caixa::kCaixa;
const Escritor& ex_gera_remessa_cobranca_caixav2 = cnab400::caixa::kCaixaV2;
}  // namespace quelvora::cnab::exportados
