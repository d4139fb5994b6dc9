// A host that loads the library, opens its session, switches the company and lets it go, many
// times over, as an ERP that opens and closes its collection module during a working day does.
// Descriptors and memory must stay flat: each cycle gives back what it took.
//
//   ciclos <libquelvora.so> <erp.db> <cycles>
#include <dirent.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using FuncaoDBSyncXE = void (*)(void*, void*, const char*);
using FuncaoSetEmpresa = void (*)(double);
using FuncaoLibExit = void (*)();

int descritores() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr) ++n;
        closedir(d);
    }
    return n;
}

long residenteKb() {
    std::ifstream f("/proc/self/status");
    std::string chave;
    long valor = 0;
    while (f >> chave) {
        if (chave == "VmRSS:") {
            f >> valor;
            return valor;
        }
        f.ignore(1 << 12, '\n');
    }
    return 0;
}

void ciclo(const char* biblioteca, const std::string& parametros) {
    void* h = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) throw std::runtime_error(dlerror());
    auto dbSync = reinterpret_cast<FuncaoDBSyncXE>(dlsym(h, "DBSyncXE"));
    auto setEmpresa = reinterpret_cast<FuncaoSetEmpresa>(dlsym(h, "SetEmpresa"));
    auto libExit = reinterpret_cast<FuncaoLibExit>(dlsym(h, "LibExit"));
    if (!dbSync || !setEmpresa || !libExit) throw std::runtime_error("exportação de sessão ausente");
    dbSync(nullptr, nullptr, parametros.c_str());
    setEmpresa(1);
    libExit();
    dlclose(h);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "uso: ciclos <libquelvora.so> <erp.db> <ciclos>\n";
        return 2;
    }
    const std::string parametros = std::string("SERVER NAME=") + argv[2] + "\r\nUSER NAME=zorfa_host\r\nDRIVER=SQLITE";
    const int ciclos = std::atoi(argv[3]);
    try {
        // The first cycles load what stays for the process's life (Qt's plugins, fonts, caches).
        for (int i = 0; i < 10; ++i) ciclo(argv[1], parametros);
        const int fdAntes = descritores();
        const long memoriaAntes = residenteKb();
        for (int i = 0; i < ciclos; ++i) ciclo(argv[1], parametros);
        const int fdDepois = descritores();
        const long memoriaDepois = residenteKb();
        std::printf("%d ciclos: descritores %d -> %d, memória residente %ld kB -> %ld kB\n", ciclos, fdAntes, fdDepois,
                    memoriaAntes, memoriaDepois);
        // Memory: allocator slack allowed, a leak of a connection per cycle is not (about 0.9 MB each).
        if (fdDepois > fdAntes || memoriaDepois - memoriaAntes > 16 * 1024) return 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
