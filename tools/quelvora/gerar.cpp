// "quelvora demo-db", "quelvora gerar-remessa" and "quelvora demo": the tool acts as the ERP does,
// loading libquelvora.so, opening the session through DBSyncXE on the embedded database, and having
// the library's own lookup find each account's writer by the name the database gives.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "comandos.hpp"
#include "plugboleto.hpp"
#include "leitura.hpp"
#include "erp/demo.hpp"
#include "erp/postgresql.hpp"
#include "quelvora/erros.hpp"
#include "library/localizador.hpp"
#include "quelvora/quelvora.h"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "remittance/geracao_fluxo.hpp"
#include "returns/demo.hpp"
#include "session/configuracao.hpp"

namespace quelvora::ferramenta {
namespace {

// Messages of the generation: errors on standard error; the success notice only when asked.
class AvisosTerminal : public remessa::Avisos {
public:
    explicit AvisosTerminal(bool informa) : m_informa(informa) {}
    void informacao(const std::string& m) override {
        if (m_informa) std::cout << m << "\n";
    }
    void erro(const std::string& m) override { std::cerr << m << "\n"; }

private:
    bool m_informa;
};

int inteiro(const std::string& texto, const char* opcao) {
    std::int64_t v = 0;
    if (!leInteiro(texto, v) || v < 1 || v > 10'000'000) valorInvalido(opcao, texto, "um número inteiro de 1 a 10000000");
    return static_cast<int>(v);
}

biblioteca::LocalizadorDl localizador() {
    return biblioteca::LocalizadorDl::daBibliotecaDe(reinterpret_cast<const void*>(&LibExit));
}

// The bank's answer to a demo remittance, for the accounts whose reader the library has.
void retornoDemo(const QSqlDatabase& db, const remessa::RemessaDemo& d, const std::string& remessa,
                 const std::string& banco) {
    const retornos::RespostaDemo resposta = retornos::respondeRemessaDemo(db, d.conta, remessa, d.rotina);
    if (!resposta.retorno) {
        std::cout << remessa << "  sem retorno de demonstração: " << resposta.motivo << "\n";
        return;
    }
    const retornos::RetornoDemo& r = *resposta.retorno;
    // The account as the import takes it: its number without the leading zeros.
    const std::size_t digito = r.numeroConta.find_first_not_of('0');
    const std::string conta = digito == std::string::npos ? std::string("0") : r.numeroConta.substr(digito);
    std::cout << r.arquivo << "  retorno com " << r.titulos << " registros de detalhe (quelvora importar-retorno --db "
              << banco << " --arquivo " << r.arquivo << " --conta " << conta << " --banco " << r.banco << ")\n";
}

// The demo data on a PostgreSQL server: the address's database is created when it does not exist
// (through the server's "postgres" database), then filled; the address's user must be allowed to
// create the extension orafce, the schemas and the application role.
erp::ResumoDemo demoPostgresql(const std::string& endereco, const erp::OpcoesDemo& opcoes) {
    const QUrl url(QString::fromStdString(endereco));
    const QString banco = url.path().mid(1).isEmpty() ? QStringLiteral("postgres") : url.path().mid(1);
    const auto abre = [&](const QString& nome, const QString& base) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(base);
        return db;
    };
    erp::ResumoDemo r;
    {
        QSqlDatabase db = abre(QStringLiteral("demo-db"), banco);
        if (!db.open()) {
            {
                QSqlDatabase servidor = abre(QStringLiteral("demo-db.servidor"), QStringLiteral("postgres"));
                if (!servidor.open())
                    throw Erro("Não foi possível conectar ao servidor PostgreSQL " + url.host().toStdString() + ": " +
                               servidor.lastError().databaseText().toStdString());
                QSqlQuery q(servidor);
                QString nome = banco;
                nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
                if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(nome)))
                    throw Erro("Não foi possível criar o banco de dados \"" + banco.toStdString() +
                               "\": " + q.lastError().databaseText().toStdString());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("demo-db.servidor"));
            if (!db.open())
                throw Erro("Não foi possível conectar ao banco de dados \"" + banco.toStdString() +
                           "\": " + db.lastError().databaseText().toStdString());
        }
        r = erp::criaDemoPostgresql(db, opcoes);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-db"));
    return r;
}

// The generation's questions answered from the command line: the destination is --saida (the exact
// file, which may replace an existing one) or --pasta (the remittance's own name in that folder,
// which never replaces another remittance's file); without either, the account's fixed folder.
class InteracaoTerminal : public remessa::InteracaoGeracao {
public:
    InteracaoTerminal(std::string saida, std::string pasta) : m_saida(std::move(saida)), m_pasta(std::move(pasta)) {}
    void informacao(const std::string&) override {}
    void erro(const std::string& m) override { std::cerr << linhas(m) << "\n"; }
    void advertencia(const std::string& m) override { std::cerr << linhas(m) << "\n"; }
    std::optional<std::string> destinoDado(const std::string& nome) override {
        if (!m_saida.empty()) return m_saida;
        if (!m_pasta.empty()) return remessa::MontaCaminhoArquivo(m_pasta, nome);
        return std::nullopt;
    }
    std::optional<std::string> nomeNaPastaFixa(const std::string&, const std::string& nome) override { return nome; }
    std::optional<std::string> salvarComo(const std::string&, const std::string&) override {
        std::cerr << "A conta corrente não tem diretório de remessa: informe --pasta ou --saida.\n";
        return std::nullopt;
    }
    bool confirmaSubstituicao(const std::string& caminho) override {
        if (!m_saida.empty()) return true;  // the exact file was named
        std::cerr << "O arquivo \"" << caminho
                  << "\" já existe e não é o desta remessa; para substituí-lo, informe-o em --saida.\n";
        return false;
    }
    void mostraDivergencias(const remessa::ResultadoHomologacao& r) override {
        for (const auto& d : r.divergencias)
            std::cerr << d.campo << ": homologado \"" << d.valorAntigo << "\", atual \"" << d.valorNovo << "\"\n";
    }

private:
    // The boxes' line breaks (CR) as the terminal's.
    static std::string linhas(std::string m) {
        std::replace(m.begin(), m.end(), '\r', '\n');
        return m;
    }
    std::string m_saida, m_pasta;
};

void imprime(const remessa::ResultadoGeracao& r) {
    std::cout << r.arquivo << "  " << r.titulos << (r.titulos == 1 ? " título" : " títulos") << "\n";
}

// Homologated accounts the demo could not give a key (no title to take it from): said, not hidden.
void avisaSemChave(std::size_t semChave) {
    if (semChave > 0)
        std::cerr << "Aviso: " << semChave
                  << (semChave == 1 ? " espécie homologada ficou" : " espécies homologadas ficaram")
                  << " sem chave de homologação; a geração de remessas delas será recusada.\n";
}

}  // namespace

int demoDb(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--titulos"});
    const std::string banco = o.obrigatoria("--db");
    const std::string t = o.valor("--titulos");
    erp::OpcoesDemo opcoes{t.empty() ? 240 : inteiro(t, "--titulos"), sessao::senhaPapel()};
    if (enderecoPostgresql(banco)) {
        const erp::ResumoDemo r = demoPostgresql(banco, opcoes);
        {
            const SessaoErp sessao(banco);
            avisaSemChave(remessa::registraChavesHomologadasDemo(sessao.conexao(), localizador()));
        }
        std::cout << QUrl(QString::fromStdString(banco)).toString(QUrl::RemovePassword).toStdString() << "  "
                  << r.contas << " contas, " << r.titulos << " títulos, " << r.instrucoesPendentes
                  << " instruções pendentes\n";
        return 0;
    }
    if (const auto pasta = std::filesystem::path(banco).parent_path(); !pasta.empty()) std::filesystem::create_directories(pasta);
    const erp::ResumoDemo r = erp::criaDemo(banco, opcoes);
    {
        const SessaoErp sessao(banco);
        avisaSemChave(remessa::registraChavesHomologadasDemo(sessao.conexao(), localizador()));
    }
    std::cout << banco << "  " << r.contas << " contas, " << r.titulos << " títulos, " << r.instrucoesPendentes
              << " instruções pendentes\n";
    return 0;
}

int gerarRemessa(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--remessa", "--saida", "--pasta", "--usuario"});
    const std::string banco = o.obrigatoria("--db"), saida = o.valor("--saida"), pasta = o.valor("--pasta");
    if (!saida.empty() && !pasta.empty()) throw std::invalid_argument("informe --saida ou --pasta, não ambas");
    const qint64 chave = inteiro(o.obrigatoria("--remessa"), "--remessa");
    const std::string usuario = o.valor("--usuario").empty() ? "ZORFA_DEMO" : o.valor("--usuario");
    const SessaoErp sessao(banco, usuario);
    InteracaoTerminal interacao(saida, pasta);
    const auto l = localizador();
    remessa::ProdutoresGeracao produtores;
    produtores.localizador = &l;
    remessa::ResultadoFluxo f;
    bool enviada = false;
    {
        const QSqlDatabase db = sessao.conexao();
        // PlugBoleto accounts: sent to the service (its settings as for enviar-plugboleto).
        produtores.plugBoleto = [&db, &pasta, &enviada](qint64 chaveRemessa, int) {
            enviada = enviaPlugBoletoTerminal(db, chaveRemessa, pasta) == remessa::ResultadoPlugBoleto::Enviado;
        };
        SetEmpresa(static_cast<double>(remessa::leRemessa(db, chave).empresa));
        f = remessa::GeraArquivoRemessa(db, chave, produtores, interacao);
    }
    if (enviada) {
        std::cout << "remessa " << chave << " enviada ao PlugBoleto\n";
        return 0;
    }
    if (!f.gerado) return 1;
    remessa::ResultadoGeracao r;
    r.arquivo = f.arquivo;
    r.titulos = f.titulos;
    imprime(r);
    return 0;
}

int demo(const Argumentos& args) {
    const Opcoes o(args, {"--pasta", "--titulos"});
    const std::filesystem::path pasta = o.valor("--pasta").empty() ? "quelvora-demo" : o.valor("--pasta");
    const std::string banco = (pasta / "erp.db").string();
    std::filesystem::create_directories(pasta);
    if (!std::filesystem::exists(banco)) {
        const std::string t = o.valor("--titulos");
        erp::criaDemo(banco, {t.empty() ? 240 : inteiro(t, "--titulos"), sessao::senhaPapel()});
        std::cout << "Banco de dados de demonstração criado: " << banco << "\n";
    }
    const SessaoErp sessao(banco);
    AvisosTerminal avisos(false);
    const auto l = localizador();
    int gerados = 0;
    const QSqlDatabase db = sessao.conexao();
    avisaSemChave(remessa::registraChavesHomologadasDemo(db, l));
    std::set<std::string> nomes;
    for (const remessa::RemessaDemo& d : remessa::preparaRemessasDemo(db, l)) {
        const remessa::DadosRemessa dados = remessa::leRemessa(db, d.remessa);
        // Two accounts of one bank name their first remittances alike: the second file takes its
        // account's key, so that it does not replace the first.
        std::filesystem::path nome = remessa::nomeArquivoRemessa(dados, d.prefixo, d.extensao);
        if (!nomes.insert(nome.string()).second)
            nome = nome.stem().string() + "_" + std::to_string(d.conta) + nome.extension().string();
        const std::string saida = (pasta / nome).string();
        try {
            SetEmpresa(static_cast<double>(dados.empresa));
            const remessa::ResultadoGeracao r = remessa::geraRemessa(db, d.remessa, saida, l, avisos);
            if (r.gerado) {
                imprime(r);
                ++gerados;
                retornoDemo(db, d, saida, banco);
            }
        } catch (const std::exception& e) {
            // One account's writer refusing its remittance does not stop the others.
            std::cerr << saida << ": " << e.what() << "\n";
        }
    }
    return gerados > 0 ? 0 : 1;
}

}  // namespace quelvora::ferramenta
