// A stand-in for the PlugBoleto web service: a small HTTP server on 127.0.0.1 with the service's
// paths and answers. It knows boletos by integration id and state; it checks the headers
// "Content-Type", "cnpj-sh", "token-sh" and "cnpj-cedente" (401 when the credentials are not the
// ones it expects, 415 without the JSON content type); it answers the state query, generates a
// remittance file for a remittance batch (one success entry, Base64; the unknown or refused boletos
// as failures when none can go), and gives a protocol for write-off and change batches whose result
// the consultation paths return. A path can be made slow, answer an error status or a malformed
// body. Every request is kept with its headers in the order they came. Used by the tests and by
// "quelvora tela --servidor-plugboleto-demo".
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

namespace quelvora::ferramenta {

class ServidorPlugBoleto : public QObject {
    Q_OBJECT
public:
    explicit ServidorPlugBoleto(QObject* parent = nullptr);

    // Listens on 127.0.0.1 at `porta` (0: any free port); false when the port is taken.
    bool inicia(quint16 porta = 0);
    [[nodiscard]] quint16 porta() const { return m_servidor.serverPort(); }
    [[nodiscard]] QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta()); }

    // The credentials requests must carry.
    void esperaCredenciais(const QByteArray& cnpjSh, const QByteArray& tokenSh, const QByteArray& cnpjCedente);
    // A boleto the service knows, with its state ("SALVO", "EMITIDO", "REJEITADO", "FALHA", ...).
    // Boletos in "REJEITADO" or "FALHA" are refused by the batches.
    void registraBoleto(const QString& idIntegracao, const QString& situacao);
    [[nodiscard]] QString situacao(const QString& idIntegracao) const { return m_boletos.value(idIntegracao); }
    // The demo database's boletos ("PBM0001".."PBM0008", "PBA0001".."PBA0004" saved; "PBM0009" rejected).
    void registraDemo();

    // Faults of the paths that start with `prefixo` ("POST /api/v1/remessas/lote", "GET /api/v1/boletos", ...).
    void respondeStatus(const QString& prefixo, int status) { m_status.insert(prefixo, status); }
    void respondeCorpo(const QString& prefixo, const QByteArray& corpo) { m_corpos.insert(prefixo, corpo); }
    void atrasa(const QString& prefixo, int ms) { m_atrasos.insert(prefixo, ms); }
    // Write-off protocols come between single quotes, as the service has sent them.
    void protocoloBaixaComAspas(bool sim) { m_aspas = sim; }

    struct Pedido {
        QByteArray metodo, caminho, corpo;  // caminho with its query
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
    };
    [[nodiscard]] const QList<Pedido>& pedidos() const { return m_pedidos; }
    // "GET /api/v1/boletos?...", "POST /api/v1/remessas/lote", ... in order.
    [[nodiscard]] QStringList rotas() const;

private:
    void atende(QTcpSocket* s);
    [[nodiscard]] QByteArray responde(const Pedido& p, int& status);
    [[nodiscard]] QByteArray resultadoLote(const QStringList& ids, const QString& tipo);
    template <class T>
    [[nodiscard]] bool regra(const QHash<QString, T>& regras, const Pedido& p, T& valor) const;

    QTcpServer m_servidor;
    QByteArray m_cnpjSh, m_token, m_cnpjCedente;
    QHash<QString, QString> m_boletos;
    QHash<QString, int> m_status, m_atrasos;
    QHash<QString, QByteArray> m_corpos;
    QHash<QString, QByteArray> m_protocolos;  // protocol -> the consultation's answer
    QList<Pedido> m_pedidos;
    int m_lotes = 0;
    bool m_aspas = false;
};

// The stand-in's demo credentials (the demo's settings use them).
inline constexpr const char* kTokenPlugBoletoDemo = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kCnpjPlugBoletoDemo = "95945869695551";

}  // namespace quelvora::ferramenta
