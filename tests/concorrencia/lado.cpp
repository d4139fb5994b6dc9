// One side of a concurrency case, run as a process of its own (the cases start two at once and
// check the database after each round; see concorrencia.py).
//   concorrencia_lado novo <driver> <server> <user> <account> <company> <bank> <times> <seed>
// presses "Novo" on the account and saves the new remittance <times> times, with short random
// pauses, as the remittance list does; prints each number it got.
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
#include "session/global_library.hpp"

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        if (argc == 10 && std::string(argv[1]) == "novo") return novo(argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "uso: concorrencia_lado novo <driver> <servidor> <usuário> <conta> <empresa> <banco> "
                 "<vezes> <semente>\n";
    return 2;
}
