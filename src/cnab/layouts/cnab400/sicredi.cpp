// Sicredi CNAB 400 ("Manual Sicredi, cobrança - leiaute CNAB 400"): a header, per title a detail,
// a message record (type 2), a guarantor record (type 6) and a discount record (type 7) when they
// apply, and a trailer; the writer numbers the lines itself. The message comes from a bank row's
// template with the title's placeholders filled in, in four lines of 80 characters: sicredi cuts it
// every 80 characters (template of row 738), sicrediv1 wraps it at blanks (template of row 748) and
// writes it for every title. Every record of a title carries the same title number: sicredi takes
// NUMERO_TITULO from its second character, sicrediv1 from its first.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/caixa_sicredi_regras.hpp"
#include "cnab/layouts/cnab400/mensagem_boleto.hpp"
#include "cnab/layouts/regras_comuns.hpp"

namespace quelvora::cnab::cnab400::sicredi {
namespace {

using C = Col;
using namespace caixa_sicredi;
constexpr Tx kTexto = Tx::Texto;

// The title number is the company's own document number ("NF012255/1"): Sicredi takes it as it
// comes, letters and all, zero-filled on the left.
constexpr Campo kTitulo(std::uint16_t pos) { return comLetras(zero(pos, 10, calc("seu número", numeroTituloDoSegundo))); }

constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     operação
    lit(  3, "REMESSA"),                                        // 003-009 literal remessa
    lit( 10, "01"),                                             // 010-011 código do serviço
    espaco( 12, 15, cte("COBRANCA")),                           // 012-026 literal serviço
    zero(  27,  5, col(C::CODIGO_CEDENTE_FORMATADO), 5),        // 027-031 código do beneficiário
    zero(  32, 14, col(C::INSCRICAO_EMPRESA)),                  // 032-045 CPF/CNPJ do beneficiário
    brancos( 46, 31),                                           // 046-076
    espaco( 77, 18, cte("748SICREDI")),                         // 077-094 banco
    zero(  95,  8, col(C::DATA_REMESSA)),                       // 095-102 data de gravação (AAAAMMDD)
    brancos(103,  8),                                           // 103-110
    zero( 111,  7, col(C::NUMERO_REMESSA)),                     // 111-117 número da remessa
    brancos(118, 273),                                          // 118-390
    lit(391, "2.00"),                                           // 391-394 versão do sistema
    lit(395, "000001"),                                         // 395-400 sequencial
});

// Detail of a title the company prints (IMPRIME_BOLETO 1).
constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                              // 001     tipo de registro
    espaco(  2,  2, calc("tipo de cobrança", tipoCobrancaSicredi)),  // 002-003 "AA" registrada, "C " sem registro
    lit(  4, "A"),                                              // 004     tipo de carteira
    brancos(  5, 12),                                           // 005-016
    lit( 17, "AAA"),                                            // 017-019 moeda, juros, desconto
    brancos( 20, 28),                                           // 020-047
    zero(  48,  9, col(C::NOSSO_NUMERO), 9),                    // 048-056 nosso número
    brancos( 57,  6),                                           // 057-062
    zero(  63,  8, col(C::DATA_INSTRUCAO)),                     // 063-070 data da instrução
    brancos( 71,  1),                                           // 071
    lit( 72, "N"),                                              // 072     postagem do título
    brancos( 73,  1),                                           // 073
    lit( 74, "B"),                                              // 074     impressão do boleto
    lit( 75, "0000"),                                           // 075-078 parcela
    brancos( 79,  4),                                           // 079-082
    zeros( 83, 10),                                             // 083-092 desconto por dia
    zero(  93,  4, calc("multa", percentualMulta)),             // 093-096 percentual de multa
    brancos( 97, 12),                                           // 097-108
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),          // 109-110 instrução
    kTitulo(111),                                               // 111-120 seu número
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                    // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                              // 127-139 valor do título
    brancos(140,  9),                                           // 140-148
    comLetras(zero(149, 1, col(C::ESPECIE_BOLETO))),            // 149     espécie (letra: "A" duplicata mercantil)
    se(registrada, espaco(150, 1, col(C::ACEITE_COBRANCA))),    // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                       // 151-156 data de emissão
    espaco(157,  2, calc("instrução de protesto", protestoSicredi)),  // 157-158 protesto
    zero( 159,  2, col(C::DIAS_PROTESTO)),                      // 159-160 dias de protesto
    zero( 161, 13, col(C::VALOR_MORA_DIARIA)),                  // 161-173 juros por dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                      // 174-179 desconto até
    zero( 180, 13, col(C::VALOR_DESCONTO)),                     // 180-192 valor do desconto
    zeros(193, 13),                                             // 193-205
    zero( 206, 13, col(C::VALOR_ABATIMENTO)),                   // 206-218 abatimento
    zero( 219,  1, calc("tipo de inscrição", tipoInscricaoNumero)),  // 219     tipo de pessoa do pagador
    lit(220, "0"),                                              // 220
    zero( 221, 14, col(C::CPF_CNPJ_CLIENTE)),                   // 221-234 CPF/CNPJ do pagador
    espaco(235, 40, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 40),  // 235-274 nome do pagador
    espaco(275, 40, col(C::ENDERECO_CLIENTE), kTexto, 40),      // 275-314 endereço
    lit(315, "00000"),                                          // 315-319 código do pagador na cooperativa
    lit(320, "000000"),                                         // 320-325
    brancos(326,  1),                                           // 326
    zero( 327,  8, col(C::CEP_CLIENTE)),                        // 327-334 CEP
    zero( 335,  5, calc("código do pagador", codigoCliente)),   // 335-339 código do pagador
    zero( 340, 14, calc("CPF/CNPJ do sacador", numeroSacador)), // 340-353 CPF/CNPJ do sacador/avalista
    espaco(354, 41, calc("sacador", nomeSacador), kTexto, 41),  // 354-394 nome do sacador/avalista
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

// Detail of a title the bank prints: no nosso número, "Sicredi posts and prints".
constexpr Registro kDetalheBanco = patch(kDetalhe, {
    brancos( 48, 23),                                           // 048-070
    brancos( 71,  1),                                           // 071
    lit( 72, "S"),                                              // 072     postagem do título
    brancos( 73,  1),                                           // 073
    lit( 74, "A"),                                              // 074     impressão do boleto
    espaco(335, 25, col(C::CIDADE_CLIENTE), kTexto, 25),        // 335-359 cidade
    espaco(360,  2, col(C::UF_CLIENTE), kTexto, 2),             // 360-361 UF
    zero( 362,  5, calc("código do pagador", codigoCliente)),   // 362-366 código do pagador
    brancos(367, 28),                                           // 367-394
});

// Message record (type 2): 001-021, the message at 022-341, 342-400.
constexpr Registro kMensagemInicio = registro("mensagem (tipo 2)", 1, 21, {
    lit(  1, "2"),                                              // 001     tipo de registro
    brancos(  2, 11),                                           // 002-012
    espaco( 13,  9, calc("nosso número", nossoNumeroMensagem)), // 013-021 nosso número
});

constexpr Registro kMensagemLinhas = registro("mensagem (tipo 2)", 22, 341, {
    espaco( 22, 80, col(C::MENSAGEM_1)),                        // 022-101 mensagem 1
    espaco(102, 80, col(C::MENSAGEM_2)),                        // 102-181 mensagem 2
    espaco(182, 80, col(C::MENSAGEM_3)),                        // 182-261 mensagem 3
    espaco(262, 80, col(C::MENSAGEM_4)),                        // 262-341 mensagem 4
});

constexpr Registro kMensagemFim = registro("mensagem (tipo 2)", 342, 400, {
    kTitulo(342),                                               // 342-351 seu número
    brancos(352, 43),                                           // 352-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

constexpr Registro kSacador = registro("sacador/avalista (tipo 6)", 1, 400, {
    lit(  1, "6"),                                              // 001     tipo de registro
    comLetras(zero(2, 9, col(C::NOSSO_NUMERO), 9)),             // 002-010 nosso número ("." enquanto o banco não numera)
    brancos( 11,  6),                                           // 011-016
    kTitulo(17),                                                // 017-026 seu número
    zero(  27,  5, calc("código do pagador", codigoCliente)),   // 027-031 código do pagador
    zero(  32, 14, calc("CPF/CNPJ do sacador", numeroSacador)), // 032-045 CPF/CNPJ do sacador/avalista
    espaco( 46, 41, col(C::SACADOR_AVALISTA), kTexto, 41),      // 046-086 nome
    espaco( 87, 45, col(C::LOGRADOURO_SACADOR), kTexto, 45),    // 087-131 endereço
    espaco(132, 20, col(C::CIDADE_SACADOR), kTexto, 20),        // 132-151 cidade
    espaco(152,  8, col(C::CEP_SACADOR), kTexto, 8),            // 152-159 CEP
    espaco(160,  2, col(C::ESTADO_SACADOR), kTexto, 2),         // 160-161 UF
    brancos(162, 233),                                          // 162-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

constexpr Registro kDesconto = registro("desconto (tipo 7)", 1, 400, {
    lit(  1, "7"),                                              // 001     tipo de registro
    comLetras(zero(2, 9, col(C::NOSSO_NUMERO), 9)),             // 002-010 nosso número ("." enquanto o banco não numera)
    brancos( 11,  6),                                           // 011-016
    kTitulo(17),                                                // 017-026 seu número
    zero(  27, 14, col(C::INSCRICAO_EMPRESA)),                  // 027-040 CPF/CNPJ do beneficiário
    zero(  41,  6, col(C::DATA_DESCONTO)),                      // 041-046 data do 1º desconto
    zero(  47, 13, col(C::VALOR_DESCONTO)),                     // 047-059 valor do 1º desconto
    lit( 60, "000000"),                                         // 060-065 data do 2º desconto
    zeros( 66, 13),                                             // 066-078 valor do 2º desconto
    lit( 79, "000000"),                                         // 079-084 data do 3º desconto
    zeros( 85, 13),                                             // 085-097 valor do 3º desconto
    brancos( 98, 297),                                          // 098-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                              // 001     tipo de registro
    lit(  2, "1"),                                              // 002     remessa
    lit(  3, "748"),                                            // 003-005 banco
    zero(   6,  5, col(C::CODIGO_CEDENTE)),                     // 006-010 código do beneficiário
    brancos( 11, 384),                                          // 011-394
    zero( 395,  6, kNumeroLinha),                               // 395-400 sequencial
});

// sicrediv1: the title number from its first character in every record, the customer's last 5
// characters.
constexpr Campo kTituloV1(std::uint16_t pos) {
    return comLetras(zero(pos, 10, calc("seu número", numeroTituloDoPrimeiro)));
}
constexpr Campo kClienteV1(std::uint16_t pos) { return zero(pos, 5, calc("código do pagador", codigoClienteUltimos5)); }

constexpr Registro kDetalheV1 = patch(kDetalhe, {kTituloV1(111), kClienteV1(335)});
constexpr Registro kDetalheBancoV1 = patch(kDetalheBanco, {kTituloV1(111), kClienteV1(362)});
constexpr Registro kMensagemFimV1 = patch(kMensagemFim, {kTituloV1(342)});
constexpr Registro kSacadorV1 = patch(kSacador, {kTituloV1(17), kClienteV1(27)});
constexpr Registro kDescontoV1 = patch(kDesconto, {kTituloV1(17)});

struct Versao {
    const Registro& detalhe;
    const Registro& detalheBanco;
    const Registro& mensagemFim;
    const Registro& sacador;
    const Registro& desconto;
    std::string_view bancoModelo;  // bank row of the message template
    bool mensagemSempre;           // message record for every title, the message word-wrapped
};

class EscritorSicredi final : public Escritor {
public:
    constexpr EscritorSicredi(std::string_view nome, const Versao& v)
        : Escritor(nome, FonteDados::qryRemessaCNAB400, {kCnab400, "o Banco Sicredi"}), m_v(v) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        LayoutEscrito l{"CNAB 400", {}};
        l.linha(Papel::Header, kHeader).linha(Papel::Detalhe, m_v.detalhe).linha(Papel::Detalhe, m_v.detalheBanco);
        l.linha(Papel::Complemento, kMensagemInicio, &kMensagemLinhas, &m_v.mensagemFim);
        l.linha(Papel::Complemento, m_v.sacador).linha(Papel::Complemento, m_v.desconto).linha(Papel::Trailer, kTrailer);
        return {l};
    }

protected:
    void valida(const TF_ArquivoRemessaDetalhe&, RowSource& dados) const override {
        const Linha l(dados);
        do confereSacador(l, nome());
        while (dados.next());
    }

    void geraRegistros(Geracao& g) const override {
        MensagemBoleto mensagem(g.contexto(), nome(), m_v.bancoModelo);
        LinhasMensagem linhas;
        const Linha textoMensagem(linhas);
        g.grava(kHeader, g.primeira(), g.proximaLinha());
        do {
            const Linha& l = g.linha();
            const bool empresa = empresaImprime(l);
            g.grava(empresa ? m_v.detalhe : m_v.detalheBanco, l, g.proximaLinha());
            if (m_v.mensagemSempre || l.inteiro(C::IMPRIME_BOLETO) == 0) {
                const std::string& texto = mensagem.para(l);
                linhas.define(m_v.mensagemSempre ? quebraMensagem(texto, 4, 80) : fatiaMensagem(texto, 4, 80));
                const std::string_view n = g.proximaLinha();
                g.grava({{kMensagemInicio, l, n}, {kMensagemLinhas, textoMensagem, n}, {m_v.mensagemFim, l, n}});
            }
            if (regras::imprimeSacador(l)) g.grava(m_v.sacador, l, g.proximaLinha());
            if (l.inteiro(C::VALOR_DESCONTO) > 0) g.grava(m_v.desconto, l, g.proximaLinha());
        } while (g.dados().next());
        g.grava(kTrailer, g.primeira(), g.proximaLinha());
    }

private:
    const Versao& m_v;
};

constexpr Versao kV0{kDetalhe, kDetalheBanco, kMensagemFim, kSacador, kDesconto, "738", false};
constexpr Versao kV1{kDetalheV1, kDetalheBancoV1, kMensagemFimV1, kSacadorV1, kDescontoV1, "748", true};
const EscritorSicredi kSicredi{"ex_gera_remessa_cobranca_sicredi", kV0};
const EscritorSicredi kSicrediV1{"ex_gera_remessa_cobranca_sicrediv1", kV1};

}  // namespace
}  // namespace quelvora::cnab::cnab400::sicredi

namespace quelvora::cnab::exportados {
const Escritor& ex_gera_remessa_cobranca_sicredi = cnab400::sicredi::kSicredi;
const Escritor& ex_gera_remessa_cobranca_sicrediv1 = cnab400::sicredi::kSicrediV1;
}  // namespace quelvora::cnab::exportados
