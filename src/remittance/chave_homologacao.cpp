// The 76 values of the homologation key, in the order they are stored, with their labels.
#include "remittance/chave_homologacao.hpp"

#include "quelvora/consulta.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::remessa {
namespace {

using enum FonteChave;

// clang-format off
constexpr std::array<CampoChave, kCamposChave> kCampos{{
    /*  1 */ {Titulos, "CODIGO_CEDENTE",                 "Código Cedente"},
    /*  2 */ {Titulos, "DIGITO_CEDENTE",                 "Dígito Cedente"},
    /*  3 */ {Titulos, "TIPO_INSCRICAO_EMPRESA",         "Tipo Inscrição Empresa"},
    /*  4 */ {Titulos, "TIPO_INSCRICAO_AGENCIA",         "Tipo Inscrição Agência"},
    /*  5 */ {Titulos, "INSCRICAO_EMPRESA",              "TI.E. Empresa"},
    /*  6 */ {Titulos, "INSCRICAO_EMPRESA_SACADOR",      "I.E. Sacador"},
    /*  7 */ {Titulos, "INSCRICAO_AGENCIA",              "Inscrição Agência"},
    /*  8 */ {Titulos, "NOME_EMPRESA",                   "Razão Social Empresa"},
    /*  9 */ {Titulos, "NOME_EMPRESA_MAE",               "Nome Empresa Mãe"},
    /* 10 */ {Titulos, "NOME_BANCO",                     "Nome Banco"},
    /* 11 */ {Titulos, "TIPO_INSCRICAO_SACADOR",         "Tipo Inscrição Sacador"},
    /* 12 */ {Titulos, "TIPO_INSCRICAO_SACADOR2",        "Tipo Inscrição Sacador2"},
    /* 13 */ {Titulos, "LOGRADOURO_SACADOR",             "Logradouro Sacador"},
    /* 14 */ {Titulos, "BAIRRO_SACADOR",                 "Bairro Sacador"},
    /* 15 */ {Titulos, "CEP_SACADOR",                    "Cep Sacador"},
    /* 16 */ {Titulos, "CIDADE_SACADOR",                 "Cidade Sacador"},
    /* 17 */ {Titulos, "ESTADO_SACADOR",                 "UF Sacador"},
    /* 18 */ {Titulos, "PREFIXO_AGENCIA",                "Prefixo Agencia"},
    /* 19 */ {Titulos, "DIGITO_AGENCIA",                 "Dígito Agência"},
    /* 20 */ {Titulos, "CONTA_CORRENTE",                 "Conta Corrente"},
    /* 21 */ {Titulos, "DIGITO_CONTA_CORRENTE",          "Dígito Conta Corrente"},
    /* 22 */ {Titulos, "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
    /* 23 */ {Titulos, "CODIGO_EMPRESA_BANCO",           "Código Empresa Banco"},
    /* 24 */ {Titulos, "ACEITE_COBRANCA",                "Aceite"},
    /* 25 */ {Titulos, "IMPRIME_SACADOR_AVALISTA",       "Imprime Sacador/Avalista"},
    /* 26 */ {Titulos, "SACADOR_AVALISTA",               "Sacador/Avalista"},
    /* 27 */ {Titulos, "TIPO_PESSOA_AVALISTA",           "Tipo Pessoa Sacador/Avalista"},
    /* 28 */ {Titulos, "TIPO_INSCRICAO_SAC_AVALISTA",    "Tipo Inscrição Sacador/Avalista"},
    /* 29 */ {Titulos, "CPF_CNPJ_AVALISTA",              "CPF/CNPJ Sacador/Avalista"},
    /* 30 */ {Titulos, "CODIGO_CARTEIRA",                "Carteira"},
    /* 31 */ {Titulos, "CARTEIRA_IMPRESSAO",             "Carteira Impressão"},
    /* 32 */ {Titulos, "CARTEIRA_REMESSA",               "Carteira Remessa"},
    /* 33 */ {Titulos, "TIPO_CARTEIRA",                  "Tipo Carteira"},
    /* 34 */ {Titulos, "INSTRUCAO_1",                    "Instrução 1"},
    /* 35 */ {Titulos, "INSTRUCAO_2",                    "Instrução 2"},
    /* 36 */ {Titulos, "VARIACAO_CARTEIRA",              "Variação"},
    /* 37 */ {Titulos, "ESPECIE_BOLETO",                 "Espécie Boleto"},
    /* 38 */ {Titulos, "TIPO_COBRANCA",                  "Tipo Cobrança"},
    /* 39 */ {Titulos, "IMPRIME_BOLETO",                 "Imprime Boleto"},
    /* 40 */ {Titulos, "DIAS_PROTESTO",                  "Dias Protesto"},
    /* 41 */ {Titulos, "IMPRESSAO_VENCIMENTO_FAT",       "Impressão Vencimento"},
    /* 42 */ {Titulos, "CALCULO_MORA",                   "Cálculo Mora"},
    /* 43 */ {Titulos, "CALCULO_MULTA",                  "Cálculo Multa"},
    /* 44 */ {Titulos, "USO_BANCO_COBRANCA",             "Uso Banco"},
    /* 45 */ {Titulos, "CODIGO_AGENCIA_PBX",             "Código Agência PBX"},
    /* 46 */ {Titulos, "DIGITO_AGENCIAA_PBX",            "Dígito Agência PBX"},
    /* 47 */ {Titulos, "CONTA_CORRENTEA_PBX",            "Número Conta PBX"},
    /* 48 */ {Titulos, "DIGITO_CONTA_CORRENTEA_PBX",     "Dígito Conta PBX"},
    /* 49 */ {Titulos, "PREFIXO_BOLETO",                 "Prefixo Boleto"},
    /* 50 */ {Titulos, "DESC_BANCO",                     "Nome Banco Desc"},
    /* 51 */ {Titulos, "COBRANCA_REGISTRADA",            "Cobrança Registrada"},
    /* 52 */ {Titulos, "TIPO_CNPJ_REMESSA",              "Tipo CNPJ Remessa"},
    /* 53 */ {Titulos, "DIAS_DEVOLUCAO",                 "Dias Devolução"},
    /* 54 */ {Titulos, "CODIGO_BANCO_REMESSA",           "Banco Remessa"},
    /* 55 */ {Titulos, "NOME_BANCO_REMESSA",             "Nome Banco Remessa"},
    /* 56 */ {Titulos, "DENSIDADE_GRAVACAO",             "Densidade Gravação"},
    /* 57 */ {Titulos, "VERSAO_LEIAUTE_ARQUIVO",         "Versão Leiaute Arquivo"},
    /* 58 */ {Titulos, "VERSAO_LEIAUTE_LOTE",            "Versão Leiaute Lote"},
    /* 59 */ {Titulos, "NOME_BENEFICIARIO",              "Nome Beneficiário"},
    /* 60 */ {Titulos, "LAYOUT_REMESSA",                 "Leiaute Remessa"},
    /* 61 */ {Titulos, "DIAS_RECEB_APOS_VENCIMENTO",     "Dias Para Recebimento Após Vencimento"},
    /* 62 */ {Banco,   "LAYOUT_ARQUIVO_REMESSA",         "Leiaute Remessa Arquivo"},
    /* 63 */ {Banco,   "REMESSA_COBRANCA_ELETRONICA",    "Comando Remessa"},
    /* 64 */ {Banco,   "PREFIXO_REMESSA",                "Prefixo Remessa"},
    /* 65 */ {Banco,   "IGNORAR_PREFIXO_REMESSA",        "Ignorar Padrões do Sistema Prefixo Remessa"},
    /* 66 */ {Banco,   "EXTENSAO_REMESSA",               "Extensão Remessa"},
    /* 67 */ {Banco,   "IGNORAR_EXTENSAO_REMESSA",       "Ignorar Padrões do Sistema Extensão Remessa"},
    /* 68 */ {Titulos, "NUMERACAO_REMESSA_ANUAL",        "Reinicia Numeração Remessa Anualmente"},
    /* 69 */ {Banco,   "SEQ_CONTA_CREDITO",              "Conta Crédito"},
    /* 70 */ {Banco,   "COBRANCA_CAUCIONADA",            "Cobrança Caucionada"},
    /* 71 */ {Banco,   "RETORNO_DATA_BAIXA_TITULO",      "Baixar o Título Com"},
    /* 72 */ {Banco,   "DIAS_CREDITO_CAUCIONADA",        "Dias Crédito Caucionada"},
    /* 73 */ {Banco,   "RETORNO_COBRANCA_ELETRONICA",    "Comando Retorno"},
    /* 74 */ {Banco,   "VALIDA_PREFIXO_EXT_RETORNO",     "Validar Prefixo e Extensão do Arquivo"},
    /* 75 */ {Banco,   "PREFIXO_RETORNO",                "Prefixo Retorno"},
    /* 76 */ {Banco,   "EXTENSAO_RETORNO",               "Extensão Retorno"},
}};
// clang-format on

QString valor(const RowSource* q, std::string_view nomeQuery, std::string_view coluna, bool temLinha) {
    // A null query is treated like one that lacks the column: both throw, naming the query and the
    // column. The column is looked up before the row is checked, so even a query with no rows must
    // carry every column the table asks of it.
    const int i = q ? q->columnIndex(coluna) : -1;
    if (i < 0)
        throw Erro(std::string(nomeQuery) + ": campo \"" + std::string(coluna) +
                   "\" não encontrado para montar a chave de homologação.");
    // With no row, or with SQL NULL in the column, the value is an empty string. The key therefore
    // keeps all 76 positions whatever the data.
    if (!temLinha || q->isNull(i)) return {};
    const std::string_view v = q->value(i);
    // The size is passed explicitly because a string_view need not end in a zero byte. The bytes
    // are decoded as UTF-8.
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

}  // namespace

// The table is constexpr and returned by reference. It holds 76 entries in the order the values
// are stored: 62 read from the titles query and 14 from the bank query (positions 62 to 67 and 69
// to 76).
const std::array<CampoChave, kCamposChave>& camposChaveHomologacao() { return kCampos; }

QStringList valoresChaveHomologacao(const RowSource& titulos, RowSource* banco) {
    // The bank query is read on its current row; an empty one gives empty values.
    const bool bancoTemLinha = banco != nullptr && banco->first();
    QStringList valores;
    // Exactly one value is produced per table entry, so the size is known in advance.
    valores.reserve(static_cast<qsizetype>(kCampos.size()));
    // Walking the table in order keeps value i aligned with entry i, whatever query each value
    // comes from. Changing the table's order changes the stored key.
    for (const CampoChave& c : kCampos) {
        // The query names passed here appear only in the error message, so a maintainer can tell
        // which query lacks a column.
        if (c.fonte == Titulos) valores << valor(&titulos, "qryRemessaCNAB400", c.coluna, true);
        else valores << valor(banco, "Q_Banco", c.coluna, bancoTemLinha);
    }
    // The result always has 76 entries when no exception was thrown.
    return valores;
}

QString MontaChaveHomologacao(const RowSource& titulos, RowSource* banco) {
    // The 76 values are joined by '|', giving 75 separators. For example, if every value is empty
    // (no bank row, NULL titles), the key is 75 pipes and nothing else.
    return valoresChaveHomologacao(titulos, banco).join(QLatin1Char('|'));
}

}  // namespace quelvora::remessa
