// Generating a remittance's file without the screens: the detail screen's queries opened on the
// remittance (the title query, the bank and company settings, the guarantor's address) as the
// writer's context, the writer found by name and called, and the remittance recorded as generated
// only when the writer wrote its file.
#pragma once

#include <QDate>
#include <QSqlDatabase>

#include <memory>
#include <string>

#include "quelvora/remessa.hpp"
#include "remittance/rotina.hpp"
#include "session/consulta.hpp"

namespace quelvora::remessa {

struct DadosRemessa {
    qint64 sequencial = 0;
    qint64 empresa = 0;
    qint64 banco = 0;
    qint64 conta = 0;
    qint64 numero = 0;
    int layout = 1;        // the account's layout index (rgLayout)
    bool numeracaoAnual = false;
    QDate data;            // the remittance's date
    std::string nomeArquivo;  // the file name already recorded, if any
};

// The remittance; throws quelvora::Erro when it does not exist.
[[nodiscard]] DadosRemessa leRemessa(const QSqlDatabase& db, qint64 sequencialRemessa);

// The writer's context for one remittance, with its queries open: the data query chosen as the
// generation step chooses it (bank 341 on layout index 0: Q_ArquivoItau; bank 356: Q_ArquivoReal;
// any other: qryRemessaCNAB400), the bank and company settings, the guarantor's address for the
// writers that set its CNPJ, Kobold's check digit for the writer that sets the number, the boleto
// message's queries of the Caixa and Sicredi writers and the titles' boleto messages for the Banco
// Paulista writer. This is the one place the detail screen's generation and the headless commands
// take the writer's members from.
class ContextoRemessa : public TF_ArquivoRemessaDetalhe {
public:
    ContextoRemessa(const QSqlDatabase& db, const DadosRemessa& remessa);
    [[nodiscard]] const DadosRemessa& remessa() const { return m_remessa; }

    // The generation's own members: the remittance row with its account's LAYOUT_REMESSA (which is
    // also what Q_ContaCorrente gives), and the HSBC and PlugBoleto queries of the kinds that use
    // them (not opened here).
    RowSource* Q_Remessa = nullptr;
    RowSource* Q_ContaCorrente = nullptr;
    RowSource* Q_ArquivoHSBC = nullptr;
    RowSource* Q_PlugBoleto = nullptr;

private:
    DadosRemessa m_remessa;
    std::unique_ptr<sessao::Consulta> m_titulos, m_itau, m_real, m_banco, m_parametros, m_registro7, m_digitoKobold, m_linha;
    std::unique_ptr<sessao::Consulta> m_observacaoBoleto, m_notaTitulo, m_pedidoTitulo, m_clienteAgenteTitulo, m_mensagem;
};

struct ResultadoGeracao {
    bool gerado = false;
    std::string arquivo;
    qint64 titulos = 0;  // distinct titles in the file
    qint64 linhas = 0;   // detail rows (instructions)
};

// Writes the remittance's file at `saida` through the routine the bank query names; records the
// file name, the database user and today's date on the remittance when the routine ran.
ResultadoGeracao geraRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const std::string& saida,
                             const LocalizadorRotinas& localizador, Avisos& avisos);

// The file name the remittance gets: its recorded name when it has one; else prefix, identifier
// ("DDMM" and the number zero-filled to 4, or the number alone on yearly numbering) and extension.
[[nodiscard]] std::string nomeArquivoRemessa(const DadosRemessa& remessa, const std::string& prefixo,
                                             const std::string& extensao);

}  // namespace quelvora::remessa
