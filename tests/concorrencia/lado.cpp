// One side of a concurrency case, run as a process of its own (the cases start two at once and
// check the database after each round; see concorrencia.py).
//   concorrencia_lado novo <driver> <server> <user> <account> <company> <bank> <times> <seed>
// presses "Novo" on the account and saves the new remittance <times> times, with short random
// pauses, as the remittance list does; prints each number it got.
//   concorrencia_lado chaves <driver> <server> <user> <times> <seed>
// fills the session's key set (key 22) with <times> values, with short random pauses, checks it sees
// its own values only, and clears them.
//   concorrencia_lado varre <driver> <server> <user> <account> <company> <bank> <times> <seed>
// refreshes the account's remittance list <times> times, with short random pauses, each time
// sweeping today's empty remittances as the list screen does.
#include <unistd.h>
#include <QCoreApplication>

#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "dataset/client_dataset.hpp"
#include "quelvora/erros.hpp"
#include "remittance/lista_remessas.hpp"
#include "session/consulta.hpp"
#include "session/global_library.hpp"
#include "session/rotinas_sessao.hpp"

namespace {

int novo(char** a) {
    const std::string driver = a[2], servidor = a[3], usuario = a[4];
    const double conta = std::stod(a[5]), empresa = std::stod(a[6]), banco = std::stod(a[7]);
    const int vezes = std::stoi(a[8]);
    std::mt19937 aleatorio(static_cast<unsigned>(std::stoul(a[9])));
    std::uniform_int_distribution<int> pausa(0, 3000);
    quelvora::sessao::TGlobal_Library sessao(QStringLiteral("concorrencia"));
    sessao.DBSyncXE("SERVER NAME=" + servidor + "\nUSER NAME=" + usuario + "\nPASSWORD=x\nDRIVER=" + driver +
                    "\nDEFAULT COMPANY=" + a[6] + "\n");
    quelvora::remessa::ListaRemessas lista(sessao.nomeConexao());
    for (int i = 0; i < vezes; ++i) {
        std::unique_ptr<quelvora::dataset::ClientDataSet> ds(lista.criaLista(nullptr));
        quelvora::remessa::ListaRemessas::defineParametros(*ds, conta, empresa, banco);
        ds->open();
        std::this_thread::sleep_for(std::chrono::microseconds(pausa(aleatorio)));
        ds->insert();
        lista.preencheNova(*ds, banco, empresa, conta);
        ds->setValue("SEQUENCIAL_CONTA_CORRENTE", conta);
        std::this_thread::sleep_for(std::chrono::microseconds(pausa(aleatorio)));
        ds->post();
        if (ds->applyUpdates() != 0) {
            std::cerr << "a nova remessa não foi gravada\n";
            return 1;
        }
        std::cout << ds->value("NUMERO_REMESSA").toLongLong() << "\n";
    }
    return 0;
}

int varre(char** a) {
    const std::string driver = a[2], servidor = a[3], usuario = a[4];
    const double conta = std::stod(a[5]), empresa = std::stod(a[6]), banco = std::stod(a[7]);
    const int vezes = std::stoi(a[8]);
    std::mt19937 aleatorio(static_cast<unsigned>(std::stoul(a[9])));
    std::uniform_int_distribution<int> pausa(0, 20000);
    quelvora::sessao::TGlobal_Library sessao(QStringLiteral("concorrencia"));
    sessao.DBSyncXE("SERVER NAME=" + servidor + "\nUSER NAME=" + usuario + "\nPASSWORD=x\nDRIVER=" + driver +
                    "\nDEFAULT COMPANY=" + a[6] + "\n");
    quelvora::remessa::ListaRemessas lista(sessao.nomeConexao());
    std::unique_ptr<quelvora::dataset::ClientDataSet> ds(lista.criaLista(nullptr));
    quelvora::remessa::ListaRemessas::defineParametros(*ds, conta, empresa, banco);
    ds->open();
    int apagou = 0;
    for (int i = 0; i < vezes; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pausa(aleatorio)));
        if (lista.verificaEDeletaRemessasZeradas(*ds)) ++apagou;
    }
    std::cout << apagou << "\n";
    return 0;
}

int chaves(char** a) {
    const int vezes = std::stoi(a[5]);
    std::mt19937 aleatorio(static_cast<unsigned>(std::stoul(a[6])));
    std::uniform_int_distribution<int> pausa(0, 2000);
    quelvora::sessao::TGlobal_Library sessao(QStringLiteral("concorrencia"));
    sessao.DBSyncXE(std::string("SERVER NAME=") + a[3] + "\nUSER NAME=" + a[4] +
                    "\nPASSWORD=x\nDRIVER=" + a[2] + "\n");
    const QSqlDatabase db = sessao.DBXConnection();
    const auto contagem = [&db] {
        quelvora::sessao::Consulta q(
            db, std::string("SELECT COUNT(*), SUM(NUMERO) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 22"));
        q.first();
        return std::pair{q.campo(0).toLongLong(), q.campo(1).toLongLong()};
    };
    const long long base = static_cast<long long>(::getpid()) * 1000;
    long long soma = 0;
    for (int i = 0; i < vezes; ++i) {
        quelvora::sessao::InsereClausulaIn(db, 22, base + i);
        soma += base + i;
        std::this_thread::sleep_for(std::chrono::microseconds(pausa(aleatorio)));
        if (contagem() != std::pair{static_cast<long long>(i + 1), soma}) {
            std::cerr << "a sessão vê chaves que não são suas\n";
            return 1;
        }
    }
    quelvora::sessao::LimpaClausulaIn(db, 22);
    if (contagem().first != 0) {
        std::cerr << "as chaves da sessão ficaram\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        if (argc == 10 && std::string(argv[1]) == "novo") return novo(argv);
        if (argc == 7 && std::string(argv[1]) == "chaves") return chaves(argv);
        if (argc == 10 && std::string(argv[1]) == "varre") return varre(argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "uso: concorrencia_lado novo <driver> <servidor> <usuário> <conta> <empresa> <banco> "
                 "<vezes> <semente>\n";
    return 2;
}
