// Generating a remittance's file without the screens: the detail screen's queries opened on the
// remittance (the title query, the bank and company settings, the guarantor's address) as the
// writer's context, the writer found by name and called, and the remittance recorded as generated
// only when the writer wrote its file.
#pragma once

#include <QDate>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    bool numeracaoAnualZero = false;  // NUMERACAO_REMESSA_ANUAL set and 0 (a null is neither)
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

    // The generation's own members: Q_Remessa, the data query's text on the same parameters (opened
    // by the CobreBemX path only), the remittance row with its account's LAYOUT_REMESSA
    // (Q_ContaCorrente), and the HSBC and PlugBoleto queries of the kinds that use them (not opened).
    RowSource* Q_Remessa = nullptr;
    RowSource* Q_ContaCorrente = nullptr;
    RowSource* Q_ArquivoHSBC = nullptr;
    RowSource* Q_PlugBoleto = nullptr;

    // The data query the writer reads (qryRemessaCNAB400, Q_ArquivoItau or Q_ArquivoReal).
    [[nodiscard]] RowSource& consultaDados() const;

private:
    DadosRemessa m_remessa;
    std::unique_ptr<sessao::Consulta> m_copia;
    std::unique_ptr<sessao::Consulta> m_titulos, m_itau, m_real, m_banco, m_parametros, m_registro7, m_digitoKobold, m_linha;
    std::unique_ptr<sessao::Consulta> m_observacaoBoleto, m_notaTitulo, m_pedidoTitulo, m_clienteAgenteTitulo, m_mensagem;
};

struct ResultadoGeracao {
    bool gerado = false;
    std::string arquivo;
    qint64 titulos = 0;  // distinct titles in the file
    qint64 linhas = 0;   // detail rows (instructions)
};

// The file a producer writes until the remittance is recorded: hidden, beside the target, removed
// unless it became the remittance's file.
class ArquivoProvisorio {
public:
    explicit ArquivoProvisorio(const std::string& saida);
    ~ArquivoProvisorio();
    ArquivoProvisorio(const ArquivoProvisorio&) = delete;
    ArquivoProvisorio& operator=(const ArquivoProvisorio&) = delete;
    [[nodiscard]] const std::string& caminho() const { return m_caminho; }
    void entregue() { m_caminho.clear(); }

private:
    std::string m_caminho;
};

// Messages kept until the generation's outcome is known.
class AvisosAdiados : public Avisos {
public:
    void informacao(const std::string& m) override { m_mensagens.push_back({0, m}); }
    void erro(const std::string& m) override { m_mensagens.push_back({1, m}); }
    void advertencia(const std::string& m) override { m_mensagens.push_back({2, m}); }
    void entregaA(Avisos& destino) const;

private:
    std::vector<std::pair<int, std::string>> m_mensagens;
};

// Records the remittance as generated (file name, database user, the server's date) and gives the
// provisional file its final name, as one step: `tambem` runs inside the same write transaction.
// When any part fails nothing is recorded and no file is left.
void registraGeracao(const QSqlDatabase& db, qint64 sequencialRemessa, ArquivoProvisorio& arquivo,
                     const std::string& saida, const std::function<void()>& tambem = {});

// Titles and detail rows of the remittance, as its data query counts them.
void contaTitulos(ContextoRemessa& contexto, ResultadoGeracao& resultado);

// Writes the remittance's file at `saida` through the routine the bank query names; records the
// file name, the database user and today's date on the remittance when the routine ran.
ResultadoGeracao geraRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const std::string& saida,
                             const LocalizadorRotinas& localizador, Avisos& avisos);

// The file name the remittance gets: its recorded name when it has one; else prefix, identifier
// ("DDMM" and the number zero-filled to 4, or the number alone on yearly numbering) and extension.
[[nodiscard]] std::string nomeArquivoRemessa(const DadosRemessa& remessa, const std::string& prefixo,
                                             const std::string& extensao);

}  // namespace quelvora::remessa
