// The CNAB 400 readers of the correspondent banks, Caixa and Votorantim, the single-bank readers
// (Citibank, BIC, Pine, Unibanco, Prosper, HSBC, Rural, Safra), the Industrial do Brasil family,
// Trend Bank and CreditPartners. One table, written by hand from the banks' record layouts: for
// each reader a settlement detail field by field with the item it must give, and rejection details
// with the motive text each must give. The same table drives the checks every reader shares
// (messages, layout indexes, a garbled line, a short line).
#include <gtest/gtest.h>

#include <filesystem>

#include "apoio.hpp"

namespace quelvora::teste {
namespace {

using Campos = std::vector<std::pair<int, std::string>>;
using Esperado = std::vector<std::pair<const char*, Valor>>;

constexpr std::int64_t kBancoDoRetorno = 999;  // the return's own bank, for the reader that serves any

// A rejection detail built from the case's settlement. ocorrencia is written at posOcorrencia and
// area at posMotivos. motivo is the MOTIVO_REJEICAO the item must carry, and executa is the
// EXECUTA_MOV_BANCARIO expected: 0 unless the row says 1.
struct Rejeicao {
    std::string ocorrencia;
    std::string area;  // placed at the reader's motive area
    std::string motivo;
    std::int64_t executa = 0;
};

// One reader's row of the table. bancoNome is the bank expected in the file-name lookup;
// bancoTitulo and bancoConta are the banks of the fake title and account rows. A negative value is
// resolved to the return's own bank. posOcorrencia and posMotivos are 1-based positions in the
// 400-character line.
struct Caso {
    const char* leitor;
    std::int64_t bancoNome, bancoTitulo, bancoConta;
    const char* nomeArquivo;  // "Nome do arquivo fora do padrão para ..."
    const char* layout;       // "Layout \"CNAB240\" não disponível ..."
    Campos header;            // a "0" header (empty: none)
    Campos liquidacao;        // a settlement detail
    Esperado esperado;        // its item
    // posOcorrencia is 101 for Votorantim and 109 in every other row; posMotivos differs by
    // reader, e.g. 378, 302, 105 or 80.
    int posOcorrencia, posMotivos;
    std::vector<Rejeicao> rejeicoes;
};

// Written at position 38 it puts "0000000020" at 38-47 and "000000000000015" at 48-62: ten digits
// of account key, then fifteen of title key.
const std::string kControle = "0000000020000000000000015";  // account 20, title 15
const Data k15{2024, 5, 15}, k17{2024, 5, 17};
// A default-constructed Valor, the value expected for a column the reader leaves empty.
const Valor kNulo{};
// Appended to a motive code that has no text, so "03" + kNaoCad reads "03 - motivo não
// cadastrado".
const char kNaoCad[] = " - motivo não cadastrado";

// Lays the fields onto 400 spaces at 1-based positions, each overwriting as many characters as its
// text has. Fields are applied in order, so a later entry at the same position wins; com relies on
// this.
std::string monta(const Campos& campos) {
    std::string l(400, ' ');
    for (const auto& [pos, texto] : campos) l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    return l;
}

// Appends the changes after the base fields instead of replacing them. Because monta applies
// fields in order, each change overrides whatever the base placed there, as rejeicao does for the
// occurrence and motive area.
Campos com(Campos base, const Campos& mudancas) {
    base.insert(base.end(), mudancas.begin(), mudancas.end());
    return base;
}

// A trailer record: type 9 at position 1 and the record's sequence at 395-400.
std::string trailer(const std::string& seq) {
    return linha(400, {{1, "9"}, {395, seq}});
}

// Negative banks in the table, used by the correspondent reader that serves any bank, become 999,
// the bank set for the return in the fixture. That reader's lookups are therefore expected under
// the return's bank.
std::int64_t resolve(std::int64_t banco) {
    return banco < 0 ? kBancoDoRetorno : banco;
}

// The values most readers share: movement 15/05/24, expenses 2,50 (+ 0,40 elsewhere), paid 100,00,
// sequence 2.
const Campos kMovimento{{111, "150524"}, {176, "0000000000250"}, {189, "0000000000040"}, {395, "000002"}};
// Thirteen digits with two implied decimals: 0000000010000 is 100,00. Likewise kMovimento's 250
// and 40 are 2,50 and 0,40. Readers that add both expect VALOR_DESPESA 2.9, Pine expects 0.4 and
// the rest 2.5.
const Campos kPago{{254, "0000000010000"}};

// clang-format off
const std::vector<Caso> kCasos{
    {"ex_importa_retorno_cobranca_abc_brasil", 246, 246, 246, "o Banco Abc Brasil", "para o Abc Brasil.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTABC0001"}, {38, kControle}, {63, "87654321"}, {95, "0000000000123"},
          {108, "2"}, {109, "06"}, {267, "0000000000123"}, {386, "170524"}}),
     {{"IDENTIFICACAO_EMPRESA", "IDENTABC0001"}, {"SEU_NUMERO", kControle}, {"NOSSO_NUMERO_CORRESPONDENTE", "87654321"},
      {"NOSSO_NUMERO", "0000000000123"}, {"CARTEIRA_BANCO", std::int64_t{2}}, {"CODIGO_OCORRENCIA", std::int64_t{6}},
      {"DATA_MOVIMENTO", k15}, {"DATA_OPERACAO", k15}, {"VALOR_DESPESA", 2.5}, {"VALOR_PAGO", 100.0},
      {"VALOR_ENCARGOS", 1.23}, {"DATA_CREDITO", k17}, {"CODIGO_EMPRESA_BANCO", kNulo}},
     109, 378,
     {{"03", "0304ZZ", std::string("CEP inválido - Não temos cobrador - Cobrador não Localizado, Sigla do Estado inválida, ZZ") + kNaoCad},
      {"15", "0806", "Solicitação de baixa para título em float, Solicitação de baixa para título não registrado no sistema"},
      {"08", "03", std::string("03") + kNaoCad, 1}}},

    {"ex_importa_retorno_cobranca_correspondente_autbank", -1, -1, -1, "este Banco", "para este banco.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTAUT"}, {38, kControle}, {63, "00000123"}, {95, "0000000000999"},
          {108, "2"}, {109, "08"}, {267, "0000000000123"}, {386, "170524"}}),
     {{"IDENTIFICACAO_EMPRESA", "IDENTAUT"}, {"NOSSO_NUMERO", "00000123"}, {"NOSSO_NUMERO_CORRESPONDENTE", kNulo},
      {"CARTEIRA_BANCO", kNulo}, {"DATA_OPERACAO", kNulo}, {"VALOR_ENCARGOS", 1.23}, {"DATA_CREDITO", k17},
      {"VALOR_DESPESA", 2.5}},
     109, 378,
     {{"16", "2199", "Título não registrado no sistema, Ocorrência desconhecida na remessa"}}},

    {"ex_importa_retorno_cobranca_daycoval", 707, 707, 707, "o Banco Daycoval", "para o Daycoval.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "00000000000000004321"}, {38, kControle}, {63, "00000123"},
          {109, "06"}, {267, "0000000000123"}, {386, "170524"}}),
     {{"CODIGO_EMPRESA_BANCO", std::int64_t{4321}}, {"IDENTIFICACAO_EMPRESA", kNulo}, {"NOSSO_NUMERO", "00000123"},
      {"DATA_CREDITO", k15}, {"DATA_OPERACAO", kNulo}, {"VALOR_ENCARGOS", kNulo}, {"VALOR_DESPESA", 2.5}},
     109, 378,
     {{"03", "0307", std::string("CEP inválido – Não temos cobrador – Cobrador não Localizado, 07") + kNaoCad}}},

    // Twenty digits of company code fit no number: left empty.
    {"ex_importa_retorno_cobranca_daycoval_102018", 707, 707, 707, "o Banco Daycoval", "para o Daycoval.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "49801110533315798292"}, {38, kControle}, {63, "87654321"},
          {95, "0000000000123"}, {109, "08"}}),
     {{"CODIGO_EMPRESA_BANCO", kNulo}, {"NOSSO_NUMERO_CORRESPONDENTE", "87654321"}, {"NOSSO_NUMERO", "0000000000123"},
      {"DATA_OPERACAO", k15}, {"DATA_CREDITO", k15}},
     109, 378,
     {{"15", "05", "Solicitação de baixa para título já baixado ou liquidado"}}},

    // A detail of type 7.
    {"ex_importa_retorno_cobranca_sofisa", 637, 637, 637, "o Banco Sofisa", "para o Sofisa.", {},
     com(com(kMovimento, kPago), {{1, "7"}, {18, "IDENTSOFISA"}, {38, kControle}, {63, "87654321"}, {95, "0000000000123"},
          {108, "1"}, {109, "10"}, {267, "0000000000123"}, {386, "170524"}}),
     {{"IDENTIFICACAO_EMPRESA", "IDENTSOFISA"}, {"NOSSO_NUMERO_CORRESPONDENTE", "87654321"},
      {"CARTEIRA_BANCO", std::int64_t{1}}, {"DATA_OPERACAO", k15}, {"VALOR_ENCARGOS", kNulo}, {"DATA_CREDITO", k17}},
     109, 378,
     {{"03", "03", std::string("03") + kNaoCad}}},

    // A detail of type 8.
    {"ex_importa_retorno_cobranca_sofisa_v2", 637, 637, 637, "o Banco Sofisa", "para o Sofisa.", {},
     com(com(kMovimento, kPago), {{1, "8"}, {38, kControle}, {63, "87654321012"}, {95, "0000000000123"}, {109, "17"},
          {386, "170524"}}),
     {{"NOSSO_NUMERO_CORRESPONDENTE", "87654321012"}, {"NOSSO_NUMERO", "0000000000123"}, {"CODIGO_OCORRENCIA", std::int64_t{17}}},
     109, 378,
     {{"03", "0304", std::string("03") + kNaoCad + ", 04" + kNaoCad}}},

    {"ex_importa_retorno_cobranca_fibra", 224, 224, 224, "o Banco Fibra", "para o Fibra.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTFIBRA12XXXX"}, {38, kControle}, {63, "00000123"}, {108, "2"},
          {109, "06"}, {296, "170524"}, {386, "180524"}}),
     {{"IDENTIFICACAO_EMPRESA", "IDENTFIBRA12"}, {"NOSSO_NUMERO", "00000123"}, {"CARTEIRA_BANCO", kNulo},
      {"DATA_OPERACAO", kNulo}, {"DATA_CREDITO", k17}, {"VALOR_ENCARGOS", kNulo}},
     109, 302,
     {{"03", "0104", std::string("01") + kNaoCad + ", 04" + kNaoCad}}},

    {"ex_importa_retorno_cobranca_fibrav3", 224, 224, 224, "o Banco Fibra", "para o Fibra.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTFIBRAV3"}, {38, kControle}, {63, "00000123"}, {108, "1"},
          {109, "08"}, {386, "170524"}}),
     {{"IDENTIFICACAO_EMPRESA", "IDENTFIBRAV3"}, {"NOSSO_NUMERO", "00000123"}, {"CARTEIRA_BANCO", std::int64_t{1}},
      {"DATA_OPERACAO", k15}, {"DATA_CREDITO", k17}, {"NOSSO_NUMERO_CORRESPONDENTE", kNulo}},
     109, 378,
     {{"16", "41AA", std::string("41") + kNaoCad + ", Serviço de cobrança inválido"}}},

    {"ex_importa_retorno_cobranca_fibrav4", 224, 224, 224, "o Banco Fibra", "para o Fibra.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {38, kControle}, {63, "00000000123"}, {109, "06"}, {386, "170524"}}),
     {{"NOSSO_NUMERO", "00000000123"}, {"DATA_CREDITO", k17}},
     109, 378,
     {{"03", "G1", "Endereço do sacador incompleto ( lei 12.039)"}}},

    // The title key is 48-62 (39-47 holds part of the account key); the bank's number is no
    // account number.
    {"ex_importa_retorno_cobranca_indusval", 653, 653, 653, "o Indusval", "para o Abc Brasil.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTINDUSVAL"}, {38, kControle}, {63, "00000000000000000123"},
          {109, "06"}, {315, "170524"}}),
     {{"SEQUENCIAL_TITULO_RECEBER", std::int64_t{15}}, {"NOSSO_NUMERO", "00000000000000000123"},
      {"IDENTIFICACAO_EMPRESA", "IDENTINDUSVAL"}, {"DATA_CREDITO", k17}, {"DATA_OPERACAO", kNulo}},
     109, 334,
     {{"03", "51", std::string("51") + kNaoCad}}},

    // The account number comes from the header; 117-126 is the document number, no title key.
    {"ex_importa_retorno_cobranca_caixa", 104, 104, 104, "o Banco Caixa", "para o banco Caixa.",
     {{1, "0"}, {6, "12345"}},
     com(kPago, {{1, "1"}, {22, "654321"}, {57, "00000000000000123"}, {109, "21"}, {111, "150524"}, {117, "12345"},
          {176, "0000000000250"}, {241, "0000000000300"}, {294, "170524"}, {395, "000003"}}),
     {{"SEU_NUMERO", "12345"}, {"NOSSO_NUMERO", "00000000000000123"}, {"SEQUENCIAL_TITULO_RECEBER", std::int64_t{15}},
      {"VALOR_DESCONTO", 3.0}, {"DATA_CREDITO", k17}, {"DATA_OPERACAO", kNulo}, {"LINHA", std::int64_t{3}}},
     109, 80,
     {{"03", "001", "Movimento sem Beneficiário Correspondente"}, {"06", "099", std::string("99") + kNaoCad}}},

    {"ex_importa_retorno_cobranca_caixav2", 104, 104, 104, "o Banco Caixa", "para o banco Caixa.",
     {{1, "0"}, {6, "ORNO0"}, {31, "0012345"}},
     com(kPago, {{1, "1"}, {21, "7654321"}, {57, "00000000000000123"}, {109, "22"}, {111, "150524"}, {117, "DOC-1"},
          {294, "170524"}, {395, "000003"}}),
     {{"SEU_NUMERO", "DOC-1"}, {"DATA_OPERACAO", k15}, {"DATA_CREDITO", k17}, {"VALOR_DESCONTO", 0.0},
      {"LINHA", std::int64_t{3}}},
     109, 80,
     {{"03", "012", "Movimento duplicado"}}},

    // The occurrence is at 101-102, whatever 109-110 holds.
    {"ex_importa_retorno_cobranca_votorantim", 655, 655, 655, "o Banco Votorantim", "para o Votorantim.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {38, kControle}, {63, "0000000123"}, {101, "06"}, {109, "02"},
          {296, "170524"}}),
     {{"CODIGO_OCORRENCIA", std::int64_t{6}}, {"NOSSO_NUMERO", "0000000123"}, {"VALOR_DESPESA", 2.9},
      {"DATA_CREDITO", k17}, {"DATA_OPERACAO", kNulo}},
     101, 367,
     {{"24", "1610", "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
      {"03", "0304", std::string("NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO, 04") + kNaoCad},
      {"57", "1156", "NÃO PROTESTAR"}}},

    // Type 7; the title key is taken as the file gives it.
    {"ex_importa_retorno_cobranca_citibank", 745, 745, 745, "o Banco CitiBank", "para o CitiBank.", {},
     com(com(kMovimento, kPago), {{1, "7"}, {18, "00000000000000004321"}, {38, kControle}, {65, "000000000123"},
          {109, "06"}, {296, "170524"}}),
     {{"CODIGO_EMPRESA_BANCO", std::int64_t{4321}}, {"NOSSO_NUMERO", "000000000123"},
      {"SEQUENCIAL_TITULO_RECEBER", std::int64_t{15}}, {"VALOR_DESPESA", 2.9}, {"DATA_CREDITO", k17}},
     109, 302,
     {{"10", "0910", "Comandada pelo Banco, Comandada Cliente/CNAB", 1},
      {"03", "0910", std::string("Nosso Número duplicado, 10") + kNaoCad},
      {"03", "1528", "Característica da cobrança incompleta, Valor do título inválido (pos.127)"}}},

    {"ex_importa_retorno_cobranca_bic", 320, 320, 320, "o Banco BIC", "para o Bic.", {},
     com(com(kMovimento, kPago), {{1, "8"}, {18, "0000004321"}, {38, kControle}, {109, "07"}, {127, "00000123"},
          {293, "170524"}}),
     {{"CODIGO_EMPRESA_BANCO", std::int64_t{4321}}, {"NOSSO_NUMERO", "00000123"}, {"VALOR_DESPESA", 2.9},
      {"DATA_CREDITO", k17}},
     109, 135,
     {{"03", "08", "Vencimento não validado"}, {"03", "77", std::string("77") + kNaoCad}}},

    {"ex_importa_retorno_cobranca_pine", 643, 643, 643, "o Banco Pine S/A", "para o Pine S/A.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTPINE"}, {38, kControle}, {63, "00000000000123"}, {109, "06"},
          {117, "DOC1"}, {386, "170524"}}),
     {{"SEU_NUMERO", "DOC1"}, {"NOSSO_NUMERO", "00000000000123"}, {"VALOR_DESPESA", 0.4}, {"DATA_CREDITO", k17}},
     109, 302,
     {{"03", "0203", "ENTRADA CONFIRMADA, TRANSAÇÃO REJEITADA"}}},

    {"ex_importa_retorno_cobranca_unibanco", 409, 409, 409, "o Banco Unibanco", "para o Unibanco.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTUNIBAN"}, {38, kControle}, {63, "0000000123"}, {109, "17"},
          {296, "170524"}}),
     {{"CODIGO_EMPRESA_BANCO", kNulo}, {"NOSSO_NUMERO", "0000000123"}, {"VALOR_DESPESA", 2.9}, {"DATA_CREDITO", k15}},
     109, 380,
     {{"03", "0507XX", std::string("Tipo de transação / código do movimento inválido, Agência / conta e dígito "
                                   "inválido, XX") + kNaoCad}}},

    // No motive texts: under occurrence 03 the codes are shown; elsewhere nothing.
    {"ex_importa_retorno_cobranca_prosper", 638, 638, 638, "o Banco Prosper", "para o Prosper.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "000000004321"}, {38, kControle}, {63, "000000000123"}, {109, "07"}}),
     {{"CODIGO_EMPRESA_BANCO", std::int64_t{4321}}, {"NOSSO_NUMERO", "000000000123"}, {"VALOR_DESPESA", 2.5},
      {"DATA_CREDITO", k15}},
     109, 378,
     {{"03", "0102", std::string("01") + kNaoCad + ", 02" + kNaoCad}, {"02", "0102", ""}}},

    // The code is described on settlements only.
    {"ex_importa_retorno_cobranca_hsbc", 399, 399, 399, "o Banco HSBC", "para o HSBC.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {25, "00000012345"}, {38, kControle}, {63, "00000000123"}, {109, "06"},
          {296, "170524"}}),
     {{"NOSSO_NUMERO", "00000000123"}, {"VALOR_DESPESA", 2.5}, {"DATA_CREDITO", k15}, {"MOTIVO_REJEICAO", ""}},
     109, 302,
     {{"06", "45", " Título não aceito para compor a carteira de garantias", 1},
      {"06", "93", "Liquidação Boca de Caixa.", 1},
      {"06", "91", std::string("91") + kNaoCad, 1},
      {"02", "01", ""}}},

    // One flag per position, counted from the start of the area.
    {"ex_importa_retorno_cobranca_rural", 453, 453, 453, "o Banco Rural", "para o Rural.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTRURAL0001"}, {38, kControle}, {63, "0000123"}, {109, "16"},
          {296, "170524"}}),
     {{"NOSSO_NUMERO", "0000123"}, {"VALOR_DESPESA", 2.5}, {"DATA_CREDITO", k17}},
     109, 334,
     {{"03", "1000000000000000100", "CÓDIGO MOEDA INVÁLIDO, VALOR DO TÍTULO INVÁLIDO"},
      {"03", "000000000000000000001", "FALTA VENCIMENTO DESCONTO, DATA VENCIMENTO DESCONTO INVÁLIDA"},
      {"03", " 1", "CÓDIGO MOEDA INVÁLIDO PARA SEGURO - REAIS"},
      {"03", "0000000000000000000100000000000000000000000000000000000000001",
       std::string("20") + kNaoCad + ", DEPOSITÁRIA NÃO CADASTRADA"}}},

    {"ex_importa_retorno_cobranca_safra", 422, 422, 422, "o Banco Safra", "para o Safra.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTSAFRA0001"}, {38, kControle}, {63, "00000123"}, {105, "000"},
          {109, "41"}, {296, "170524"}}),
     {{"CODIGO_EMPRESA_BANCO", kNulo}, {"NOSSO_NUMERO", "00000123"}, {"VALOR_DESPESA", 2.9}, {"DATA_CREDITO", k17},
      {"DATA_OPERACAO", kNulo}, {"MOTIVO_REJEICAO", ""}},
     109, 105,
     {{"03", "010", "SEU NUMERO - NÃO NUMÉRICO PARA CHEQUE"},
      {"03", "050", "COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
      {"03", "   ", ""}}},

    {"ex_importa_retorno_cobranca_safrav1", 422, 422, 422, "o Banco Safra", "para o Safra.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {38, kControle}, {63, "00000123"}, {109, "15"}, {296, "170524"}}),
     {{"DATA_OPERACAO", k15}, {"DATA_CREDITO", k17}},
     109, 105,
     {{"03", "003", "CARTEIRA 3 INVÁLIDA PARA TIPO DE MOEDA"}, {"03", "002", "MOEDA INVÁLIDA PARA CARTEIRA"}}},

    {"ex_importa_retorno_cobranca_industrial_brasil", 604, 604, 604, "o Banco Industrial do Brasil",
     "para o Banco Industrial do Brasil.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTINDUSTRIAL"}, {38, kControle}, {63, "0000000777"}, {109, "08"},
          {127, "00000123"}, {386, "170524"}}),
     {{"NOSSO_NUMERO", "00000123"}, {"DATA_CREDITO", k17}, {"VALOR_DESPESA", 2.5}},
     109, 87,
     {{"03", "AE", "Título não possui abatimento"}, {"16", "99", "Ocorrência desconhecida na remessa"},
      {"03", "99", std::string("99") + kNaoCad}}},

    // No motive codes where 109-110 is (the occurrence itself): no motive text.
    {"ex_importa_retorno_cobranca_banestes", 21, 21, 21, "o Banco Banestes", "para o Banco Banestes.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTBANESTES"}, {38, kControle}, {109, "09"}, {127, "00000123"},
          {386, "170524"}}),
     {{"NOSSO_NUMERO", "00000123"}, {"DATA_CREDITO", k15}, {"DATA_OPERACAO", kNulo}},
     109, 87,
     {{"03", "AE", ""}}},

    {"ex_importa_retorno_cobranca_paulista", 611, 611, 611, "o Banco Paulista", "para o Banco Paulista.", {},
     com(com(kMovimento, kPago), {{1, "1"}, {18, "IDENTPAULISTA1"}, {38, "000000200000000000015"},
          {59, "00000000123"}, {109, "07"}, {296, "170524"}}),
     {{"SEU_NUMERO", "000000200000000000015"}, {"NOSSO_NUMERO", "00000000123"}, {"DATA_OPERACAO", k15},
      {"DATA_CREDITO", k17}},
     109, 87,
     {{"03", "03", ""}}},

    // The title key as the file gives it; expenses are never read.
    {"ex_importa_retorno_cobranca_trend_bank", 237, 0, 0, "a Factoring TrendBank", "para a Factoring TrendBank.", {},
     {{1, "1"}, {31, kControle}, {63, "0000000123"}, {109, "15"}, {111, "150524"}, {176, "0000000000250"},
      {253, "0000000010000"}, {279, "170524"}, {395, "000002"}},
     {{"SEU_NUMERO", kControle}, {"SEQUENCIAL_TITULO_RECEBER", std::int64_t{15}}, {"NOSSO_NUMERO", "0000000123"},
      {"VALOR_DESPESA", 0.0}, {"DATA_CREDITO", k17}, {"CODIGO_EMPRESA_BANCO", kNulo}},
     109, 302,
     {{"03", "0000", "Instrução Aprovada"}, {"02", "0000", ""}, {"32", "0001", std::string("0001") + kNaoCad},
      {"27", "9013", "Título já existente com o código informado"}}},

    // The title by the partner's identifier; no account is looked for.
    {"ex_importa_retorno_cobranca_creditpartners", 237, 341, 0, "o Banco Bradesco", "para o Bradesco.", {},
     com(kPago, {{1, "1"}, {24, "004321"}, {38, "SEU CP 001"}, {63, "00000000000000999"}, {109, "36"}, {111, "150524"},
          {117, "DUP-123"}, {147, "300624"}, {189, "000000077"}, {241, "0000000000300"}, {296, "170524"},
          {395, "000002"}}),
     {{"CODIGO_EMPRESA_BANCO", std::int64_t{4321}}, {"SEU_NUMERO", "SEU CP 001"}, {"NOSSO_NUMERO", "00000000000000999"},
      {"NUMERO_TITULO", "DUP-123"}, {"DATA_VENCIMENTO", Data{2024, 6, 30}}, {"IDENTIFICADOR_TITULO_BANCO", "000000077"},
      {"SEQUENCIAL_TITULO_RECEBER", std::int64_t{15}}, {"SEQUENCIAL_CONTA_CORRENTE", kNulo}, {"VALOR_DESCONTO", 3.0},
      {"VALOR_DESPESA", kNulo}, {"DATA_CREDITO", k17}},
     109, 378,
     {{"42", "5657", "Título Indevido, Título Aceito"},
      {"39", "0612", "Nosso Número Inválido, Código da Instrução/Ocorrência Inválido"},
      {"03", "0299", std::string("02") + kNaoCad + ", 99" + kNaoCad}}},
};
// clang-format on

class Leitor : public ::testing::TestWithParam<Caso> {
protected:
    // Every case sees the same fake rows, all under the banks its row names: title 15 with bank
    // number 123 and identifier 77, title 12345 whose key equals document numbers in the files,
    // and account 20 numbered 12345.
    Leitor() {
        const Caso& c = GetParam();
        base.titulos = {
            {.chave = 15, .banco = resolve(c.bancoTitulo), .numeroBanco = "123", .identificador = 77},
            // A title whose key equals a document number of the files
            {.chave = 12345, .banco = resolve(c.bancoTitulo), .numeroBanco = "888"}};
        base.contas = {{.chave = 20, .banco = resolve(c.bancoConta), .numero = 12345, .validaPrefixo = 1}};
        // Set to 999, a bank no row of the table names, so the cases with -1 expect their lookups
        // under this value.
        contexto.F_ArquivoRetorno.CODIGO_BANCO = kBancoDoRetorno;
    }
    // Writes an optional header, the details and a trailer, then imports. Index 1 is the layout
    // every successful read here uses; 0 asks for CNAB 240.
    void le(const std::vector<std::string>& detalhes, int indice = 1) {
        std::vector<std::string> linhas;
        if (!GetParam().header.empty()) linhas.push_back(monta(GetParam().header));
        linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
        // linhas.size() is taken before the trailer is pushed, so adding one counts the trailer
        // itself: with no header and one detail the sequence is 000002.
        linhas.push_back(trailer(std::string(6 - std::to_string(linhas.size() + 1).size(), '0') +
                                 std::to_string(linhas.size() + 1)));
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        contexto.rgLayout.ItemIndex = indice;
        importa(GetParam().leitor, contexto, base);
    }
    // The case's settlement with only the occurrence and motive area changed, so every other field
    // still reads as in liquidacaoCampoACampo.
    std::string rejeicao(const Rejeicao& r) const {
        const Caso& c = GetParam();
        return monta(com(c.liquidacao, {{c.posOcorrencia, r.ocorrencia}, {c.posMotivos, r.area}}));
    }

    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
};

// Reads the case's settlement alone and compares each expected column of the single item. LINHA is
// the record's sequence at 395-400, so Caixa's 000003 gives 3 although its detail is the file's
// second line.
TEST_P(Leitor, liquidacaoCampoACampo) {
    const Caso& c = GetParam();
    le({monta(c.liquidacao)});
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 1u);
    // The streamed message is built only when the check fails, so the [0] index is reached only
    // when the list has an entry.
    EXPECT_TRUE(contexto.resumo.camposInvalidos.empty()) << contexto.resumo.camposInvalidos[0].mensagem;
    EXPECT_TRUE(contexto.resumo.avisos.empty()) << contexto.resumo.avisos[0];
    // What every settlement of the table gives, unless the reader's own line says otherwise.
    Esperado esperado{{"SEQUENCIAL_TITULO_RECEBER", std::int64_t{15}},
                      {"SEQUENCIAL_CONTA_CORRENTE", std::int64_t{20}},
                      {"SEQUENCIAL_CONTA_ORIGINAL", std::int64_t{20}},
                      {"DATA_MOVIMENTO", k15},
                      {"VALOR_PAGO", 100.0},
                      {"LINHA", std::int64_t{2}},
                      {"MOTIVO_REJEICAO", ""},
                      {"EXECUTA_RET_INSTRUCAO", std::int64_t{1}},
                      {"EXECUTA_MOV_BANCARIO", std::int64_t{1}}};
    // CreditPartners looks for no account, so both account columns are expected null there.
    if (std::string(c.leitor).find("creditpartners") != std::string::npos)
        esperado[1].second = esperado[2].second = kNulo;
    // A case's own expectation replaces the default for the same column; a column with no default
    // is appended.
    for (const auto& [coluna, v] : c.esperado) {
        bool trocou = false;
        for (auto& [col, antigo] : esperado)
            if (std::string_view(col) == coluna) antigo = v, trocou = true;
        if (!trocou) esperado.emplace_back(coluna, v);
    }
    for (const auto& [coluna, v] : esperado) EXPECT_EQ(valor(contexto, 0, coluna), v) << coluna;
}

// All rejections of a case go into one file, one detail each, and must come out as that many items
// in the same order.
TEST_P(Leitor, rejeicoesComMotivos) {
    const Caso& c = GetParam();
    std::vector<std::string> linhas;
    for (const Rejeicao& r : c.rejeicoes) linhas.push_back(rejeicao(r));
    le(linhas);
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), c.rejeicoes.size());
    for (std::size_t i = 0; i < c.rejeicoes.size(); ++i) {
        SCOPED_TRACE("ocorrência " + c.rejeicoes[i].ocorrencia + ", motivos \"" + c.rejeicoes[i].area + "\"");
        EXPECT_EQ(valor(contexto, i, "MOTIVO_REJEICAO"), Valor(c.rejeicoes[i].motivo));
        // The occurrence is compared as a number parsed from the text written, so "03" gives 3.
        EXPECT_EQ(valor(contexto, i, "CODIGO_OCORRENCIA"),
                  Valor(std::int64_t{std::stoll(c.rejeicoes[i].ocorrencia)}));
        EXPECT_EQ(valor(contexto, i, "EXECUTA_MOV_BANCARIO"), Valor(c.rejeicoes[i].executa));
    }
}

// With an account set on the return, the reader checks the file name before anything else. The
// first recorded call carries the upper-cased file name, RET, the bank (999 for a negative entry)
// and account 20, and the file yields no item and a single message.
TEST_P(Leitor, mensagemDoNomeComOBancoDoLeitor) {
    const Caso& c = GetParam();
    contexto.F_ArquivoRetorno.SEQUENCIAL_CONTA_CORRENTE = 20;
    le({monta(c.liquidacao)});
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second,
              "Nome do arquivo fora do padrão para " + std::string(c.nomeArquivo) +
                  ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
    std::string nome = std::filesystem::path(contexto.CaminhoArquivo).filename().string();
    for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(base.chamadas.at(0),
              "nomeArquivoCadastrado " + nome + " RET " + std::to_string(resolve(c.bancoNome)) + " 20");
}

TEST_P(Leitor, soOLayoutCnab400) {
    const Caso& c = GetParam();
    // Index 0 is the CNAB 240 choice, refused with a message that names the reader's bank.
    le({monta(c.liquidacao)}, 0);
    ASSERT_EQ(contexto.mensagens.size(), 1u);
    EXPECT_EQ(contexto.mensagens[0].second, "Layout \"CNAB240\" não disponível " + std::string(c.layout));
    EXPECT_EQ(contexto.cdsRetorno.RecordCount(), 0u);
    // Indexes 2 and 3, each read in a fresh context from the same file, give neither items nor
    // messages.
    for (const int indice : {2, 3}) {
        TF_ArquivoRetornoDetalhe outro;
        outro.CaminhoArquivo = contexto.CaminhoArquivo;
        outro.rgLayout.ItemIndex = indice;
        importa(c.leitor, outro, base);
        EXPECT_EQ(outro.cdsRetorno.RecordCount(), 0u) << "índice " << indice;
        EXPECT_TRUE(outro.mensagens.empty()) << "índice " << indice;
    }
}

// Letters in the amounts and dates, and a line cut short: each still gives its item, and what is
// wrong is reported with the line.
TEST_P(Leitor, linhaTruncadaEConteudoInvalido) {
    // Positions 101-300 become letters, covering the amounts and dates, and a second copy is cut
    // to 150 characters.
    const Caso& c = GetParam();
    std::string lixo = monta(c.liquidacao);
    for (std::size_t i = 100; i < 300; ++i) lixo[i] = 'X';
    const std::string curta = monta(c.liquidacao).substr(0, 150);
    le({lixo, curta});
    // Both lines still give an item: none lands among the lines not imported, and one is counted
    // as short.
    ASSERT_EQ(contexto.cdsRetorno.RecordCount(), 2u);
    EXPECT_TRUE(contexto.resumo.linhasNaoImportadas.empty())
        << contexto.resumo.linhasNaoImportadas[0].mensagem;
    EXPECT_EQ(contexto.resumo.linhasCurtas, 1);
    ASSERT_FALSE(contexto.resumo.camposInvalidos.empty());
    EXPECT_EQ(contexto.resumo.camposInvalidos[0].linha, c.header.empty() ? 1 : 2);
    // On the garbled line the paid amount falls back to 0, the movement date to null, and no bank
    // movement is run.
    EXPECT_EQ(valor(contexto, 0, "VALOR_PAGO"), Valor(0.0));
    EXPECT_EQ(valor(contexto, 0, "DATA_MOVIMENTO"), kNulo);
    EXPECT_EQ(valor(contexto, 0, "EXECUTA_MOV_BANCARIO"), Valor(std::int64_t{0}));
}

// Each instance is named by the reader's name without the common prefix, e.g. abc_brasil.
INSTANTIATE_TEST_SUITE_P(Leitores, Leitor, ::testing::ValuesIn(kCasos), [](const auto& caso) {
    return std::string(caso.param.leitor).substr(std::string("ex_importa_retorno_cobranca_").size());
});

// ---- rules of single readers ------------------------------------------------------------------------

class Regra : public ::testing::Test {
protected:
    // Reads with index 1; unlike Leitor::le, no header or trailer is added, so each test passes
    // its own.
    void le(const char* leitor, const std::vector<std::string>& linhas) {
        contexto.CaminhoArquivo = arquivo(nomeDoTeste(), linhas);
        contexto.rgLayout.ItemIndex = 1;
        importa(leitor, contexto, base);
    }
    Valor v(std::string_view coluna, std::size_t item = 0) { return valor(contexto, item, coluna); }
    // rfind(inicio, 0) == 0 is a starts-with test over the calls the fake base recorded, kept in
    // their order.
    std::vector<std::string> chamadasQueComecam(const std::string& inicio) const {
        std::vector<std::string> r;
        for (const std::string& c : base.chamadas)
            if (c.rfind(inicio, 0) == 0) r.push_back(c);
        return r;
    }

    ConsultasFalsas base;
    TF_ArquivoRetornoDetalhe contexto;
};

// ABC's wallet reaches the liquidation-account step of the account lookup.
TEST_F(Regra, abcCarteiraNaContaDeLiquidacao) {
    // An account with no number, only liquidation account 33 under bank 246.
    base.contas = {{.chave = 20, .banco = 246, .liquidacao = 33}};
    le("ex_importa_retorno_cobranca_abc_brasil",
       {monta({{1, "1"}, {38, kControle}, {108, "2"}, {109, "06"}}), trailer("000002")});
    // The lookup gets the control's account key 20 and wallet 2 from position 108. The item then
    // carries 33, while the original account stays 20.
    EXPECT_EQ(chamadasQueComecam("contaLiquidacao"), std::vector<std::string>{"contaLiquidacao 20 0 2"});
    EXPECT_EQ(v("SEQUENCIAL_CONTA_CORRENTE"), Valor(std::int64_t{33}));
    EXPECT_EQ(v("SEQUENCIAL_CONTA_ORIGINAL"), Valor(std::int64_t{20}));
}

// Indusval: title key 48-62 (not 39-62), and the bank's number is never taken for an account number.
TEST_F(Regra, indusvalChaveEContaDosCamposCertos) {
    base.titulos = {{.chave = 15, .banco = 653}};
    le("ex_importa_retorno_cobranca_indusval", {monta({{1, "1"},
                                                       {18, "IDENTINDUSVAL"},
                                                       {38, "0000000000000000000000015"},
                                                       {63, "00000000000000012345"},
                                                       {109, "06"}}),
                                                trailer("000002")});
    // The title key 15 is taken from 48-62. The twenty digits at 63-82 cause no lookup by account
    // number; the account is sought by the identification at 18.
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{15}));
    EXPECT_TRUE(chamadasQueComecam("contaPorNumero").empty());
    EXPECT_EQ(chamadasQueComecam("contaPorIdentificacaoTexto"),
              std::vector<std::string>{"contaPorIdentificacaoTexto 653 IDENTINDUSVAL"});
}

// Caixa: a document number that equals some title's key does not pick that title.
TEST_F(Regra, caixaNumeroDoDocumentoNaoEhChave) {
    // A title whose key, 12345, equals the document number written at 117.
    base.titulos = {{.chave = 12345, .banco = 104, .numeroBanco = "888"}};
    le("ex_importa_retorno_cobranca_caixa",
       {monta({{1, "0"}, {6, "ORNO0"}}),
        monta({{1, "1"}, {57, "00000000000000123"}, {109, "02"}, {117, "12345"}}), trailer("000003")});
    // The item gets no title, and no lookup by key is made.
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{0}));
    EXPECT_TRUE(chamadasQueComecam("tituloPorChave").empty());
    // A header without an account number: the account is looked for by the identification alone.
    EXPECT_TRUE(chamadasQueComecam("contaPorNumero").empty());
}

// Caixa's account number is the last header's.
TEST_F(Regra, caixaContaDoUltimoHeader) {
    base.contas = {{.chave = 20, .banco = 104, .numero = 222}};
    // Two headers with different account numbers and a detail between them.
    le("ex_importa_retorno_cobranca_caixa", {monta({{1, "0"}, {6, "00111"}}), monta({{1, "1"}, {109, "02"}}),
                                             monta({{1, "0"}, {6, "00222"}}), trailer("000004")});
    // A single lookup, with 222: the detail written before the second header still takes that
    // header's number.
    EXPECT_EQ(chamadasQueComecam("contaPorNumero"), std::vector<std::string>{"contaPorNumero 104 222"});
    EXPECT_EQ(v("SEQUENCIAL_CONTA_CORRENTE"), Valor(std::int64_t{20}));
}

// Industrial do Brasil: an unknown number at 127-134 and a known one at 63-72.
TEST_F(Regra, industrialSegundaChanceDoNossoNumero) {
    // Only bank number 777 is known, which matches the first detail's 63-72.
    base.titulos = {{.chave = 15, .banco = 604, .numeroBanco = "777"}};
    le("ex_importa_retorno_cobranca_industrial_brasil",
       {monta({{1, "1"}, {63, "0000000777"}, {109, "02"}, {127, "00000123"}}),
        monta({{1, "1"}, {63, "0000000555"}, {109, "02"}, {127, "00000124"}}), trailer("000003")});
    // 127-134 finds nothing, so 63-72 is tried; it matches title 15 and also becomes the item's
    // nosso número.
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{15}));
    EXPECT_EQ(v("NOSSO_NUMERO"), Valor(std::string("0000000777")));
    // Neither number finds a title: the item keeps the first one.
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER", 1), Valor(std::int64_t{0}));
    EXPECT_EQ(v("NOSSO_NUMERO", 1), Valor(std::string("00000124")));
}

// Banestes and Paulista: an invalid movement date leaves the copied dates empty, never 30/12/1899.
TEST_F(Regra, semDataDeMovimentoAsCopiasFicamVazias) {
    // 31/02/24 is no valid date.
    le("ex_importa_retorno_cobranca_banestes",
       {monta({{1, "1"}, {109, "06"}, {111, "310224"}}), trailer("000002")});
    EXPECT_EQ(v("DATA_MOVIMENTO"), kNulo);
    EXPECT_EQ(v("DATA_CREDITO"), kNulo);
    TF_ArquivoRetornoDetalhe paulista;
    // The second file gets a name distinct from the one le builds from the test name.
    paulista.CaminhoArquivo = arquivo("paulista_" + nomeDoTeste(),
                                      {monta({{1, "1"}, {109, "06"}, {111, "000000"}}), trailer("000002")});
    paulista.rgLayout.ItemIndex = 1;
    importa("ex_importa_retorno_cobranca_paulista", paulista, base);
    EXPECT_EQ(valor(paulista, 0, "DATA_OPERACAO"), kNulo);
}

// Pledged-collection accounts are credited on the movement date (Pine, Citibank, BIC, Votorantim,
// Trend Bank).
TEST_F(Regra, contaCaucionadaCreditaNoMovimento) {
    // Account 20, the one kControle names, with only the pledged flag set.
    base.contas = {{.chave = 20, .caucionada = 1}};
    le("ex_importa_retorno_cobranca_pine",
       {monta({{1, "1"}, {38, kControle}, {109, "06"}, {111, "150524"}, {386, "170524"}}),
        trailer("000002")});
    // Credited on 15/05/24, the movement date at 111, not on the 17/05/24 at 386.
    EXPECT_EQ(v("DATA_CREDITO"), Valor(k15));
}

// CreditPartners: the identifier finds the title, so the nosso número is not searched; without it,
// the nosso número is searched under Itaú's code.
TEST_F(Regra, creditPartnersIdentificadorPrimeiro) {
    // The title matches both identifier 77 and, under bank 341, number 999.
    base.titulos = {{.chave = 15, .banco = 341, .numeroBanco = "999", .identificador = 77}};
    le("ex_importa_retorno_cobranca_creditpartners",
       {monta({{1, "1"}, {63, "00000000000000999"}, {109, "02"}, {189, "000000077"}}),
        monta({{1, "1"}, {63, "00000000000000999"}, {109, "02"}, {189, "000000078"}}), trailer("000003")});
    // The first detail's identifier 77 finds the title. The second's 78 does not, so only that
    // detail leads to the number lookup: once, with 999 and 341.
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER"), Valor(std::int64_t{15}));
    EXPECT_EQ(v("SEQUENCIAL_TITULO_RECEBER", 1), Valor(std::int64_t{15}));
    EXPECT_EQ(chamadasQueComecam("tituloPorNumeroBanco"),
              std::vector<std::string>{"tituloPorNumeroBanco 999 341 0"});
    EXPECT_TRUE(chamadasQueComecam("conta").empty());
}

// HSBC: the account by its number at 25-35 when the control number's key matches none.
TEST_F(Regra, hsbcContaPeloNumero) {
    // The account is numbered 12345, while the control's account key at 38-47 is 99, which matches
    // no account.
    base.contas = {{.chave = 20, .banco = 399, .numero = 12345}};
    le("ex_importa_retorno_cobranca_hsbc",
       {monta({{1, "1"}, {25, "00000012345"}, {38, "0000000099000000000000015"}, {109, "02"}}),
        trailer("000002")});
    EXPECT_EQ(v("SEQUENCIAL_CONTA_CORRENTE"), Valor(std::int64_t{20}));
    // The trailing space keeps only calls named exactly contaPorNumero.
    EXPECT_EQ(chamadasQueComecam("contaPorNumero "), std::vector<std::string>{"contaPorNumero 399 12345"});
}

}  // namespace
}  // namespace quelvora::teste
