// "quelvora demo-db", "quelvora gerar-remessa" and "quelvora demo": the tool acts as the ERP does,
// loading libquelvora.so, opening the session through DBSyncXE on the embedded database, and having
// the library's own lookup find each account's writer by the name the database gives.
#include <QSqlDatabase>

#include <filesystem>
#include <iostream>

#include "comandos.hpp"
#include "erp/demo.hpp"
#include "library/localizador.hpp"
#include "quelvora/quelvora.h"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "session/configuracao.hpp"
#include "session/global_library.hpp"
#include "text/cp1252.hpp"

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

// The library's session, opened through its export and closed with LibExit on every path.
class Sessao {
public:
    Sessao(const std::string& banco, const std::string& usuario) {
        const std::string parametros = "SERVER NAME=" + banco + "\r\nUSER NAME=" + usuario + "\r\nDRIVER=SQLITE\r\n";
        DBSyncXE(nullptr, nullptr, texto::codificaWindows1252(parametros).c_str());
    }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
    ~Sessao() { LibExit(); }

    [[nodiscard]] static QSqlDatabase conexao() {
        return QSqlDatabase::database(QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao), false);
    }
};

int inteiro(const std::string& texto, const char* opcao) {
    std::size_t fim = 0;
    const long long v = std::stoll(texto, &fim);
    if (fim != texto.size() || v < 1 || v > 10'000'000) throw std::invalid_argument(std::string("valor inválido para ") + opcao);
    return static_cast<int>(v);
}

biblioteca::LocalizadorDl localizador() {
    return biblioteca::LocalizadorDl::daBibliotecaDe(reinterpret_cast<const void*>(&LibExit));
}

void imprime(const remessa::ResultadoGeracao& r) {
    std::cout << r.arquivo << "  " << r.titulos << (r.titulos == 1 ? " título" : " títulos") << "\n";
}

}  // namespace

int demoDb(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--titulos"});
    const std::string banco = o.obrigatoria("--db");
    const std::string t = o.valor("--titulos");
    erp::OpcoesDemo opcoes{t.empty() ? 240 : inteiro(t, "--titulos"), sessao::senhaPapel()};
    if (const auto pasta = std::filesystem::path(banco).parent_path(); !pasta.empty()) std::filesystem::create_directories(pasta);
    const erp::ResumoDemo r = erp::criaDemo(banco, opcoes);
    std::cout << banco << "  " << r.contas << " contas, " << r.titulos << " títulos, " << r.instrucoesPendentes
              << " instruções pendentes\n";
    return 0;
}

int gerarRemessa(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--remessa", "--saida", "--usuario"});
    const std::string banco = o.obrigatoria("--db"), saida = o.obrigatoria("--saida");
    const qint64 chave = inteiro(o.obrigatoria("--remessa"), "--remessa");
    const std::string usuario = o.valor("--usuario").empty() ? "ZORFA_DEMO" : o.valor("--usuario");
    Sessao sessao(banco, usuario);
    AvisosTerminal avisos(false);
    const auto l = localizador();
    remessa::ResultadoGeracao r;
    {
        const QSqlDatabase db = Sessao::conexao();
        SetEmpresa(static_cast<double>(remessa::leRemessa(db, chave).empresa));
        r = remessa::geraRemessa(db, chave, saida, l, avisos);
    }
    if (!r.gerado) return 1;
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
    Sessao sessao(banco, "ZORFA_DEMO");
    AvisosTerminal avisos(false);
    const auto l = localizador();
    int gerados = 0;
    const QSqlDatabase db = Sessao::conexao();
    for (const remessa::RemessaDemo& d : remessa::preparaRemessasDemo(db, l)) {
        const remessa::DadosRemessa dados = remessa::leRemessa(db, d.remessa);
        const std::string saida = (pasta / remessa::nomeArquivoRemessa(dados, d.prefixo, d.extensao)).string();
        try {
            SetEmpresa(static_cast<double>(dados.empresa));
            const remessa::ResultadoGeracao r = remessa::geraRemessa(db, d.remessa, saida, l, avisos);
            if (r.gerado) {
                imprime(r);
                ++gerados;
            }
        } catch (const std::exception& e) {
            // One account's writer refusing its remittance does not stop the others.
            std::cerr << saida << ": " << e.what() << "\n";
        }
    }
    return gerados > 0 ? 0 : 1;
}

}  // namespace quelvora::ferramenta
