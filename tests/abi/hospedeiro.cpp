// A host built apart from the library, driving it the way the ERP does: it loads libquelvora.so with
// the dynamic loader, opens the session with DBSyncXE on the embedded database, makes the company
// current with SetEmpresa, fills a Bradesco remittance, has the library's lookup find the writer by
// the name the database gives and call it with the address of the variable holding the screen, and
// ends with LibExit. It also writes the rows it gave the writer as a context file, so that the
// command-line tool can write the same file from the same rows.
//
//   hospedeiro <libquelvora.so> <erp.db> <file to write> <context file>
#include <QSqlDatabase>

#include <dlfcn.h>

#include <fstream>
#include <iostream>
#include <string>

#include "library/localizador.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao.hpp"
#include "session/global_library.hpp"

namespace {

using namespace quelvora;

using FuncaoDBSyncXE = void (*)(void*, void*, const char*);
using FuncaoSetEmpresa = void (*)(double);
using FuncaoLibExit = void (*)();

class AvisosImpressos : public remessa::Avisos {
public:
    void informacao(const std::string& m) override { std::cout << m << "\n"; }
    void erro(const std::string& m) override { std::cerr << m << "\n"; }
};

std::string json(std::string_view s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\', r += c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            r += b;
        } else r += c;
    }
    return r + "\"";
}

void linhas(std::ostream& o, const char* membro, RowSource* q) {
    o << ",\n " << json(membro) << ": [";
    bool primeira = true;
    if (q->first()) do {
            o << (primeira ? "\n  {" : ",\n  {");
            primeira = false;
            for (int i = 0; i < q->columnCount(); ++i)
                o << (i ? ", " : "") << json(q->columnName(i)) << ": " << (q->isNull(i) ? "null" : json(q->value(i)));
            o << "}";
        } while (q->next());
    o << "]";
}

int executa(const char* biblioteca, const std::string& banco, const std::string& saida, const std::string& contexto) {
    void* h = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) throw std::runtime_error(dlerror());
    auto dbSync = reinterpret_cast<FuncaoDBSyncXE>(dlsym(h, "DBSyncXE"));
    auto setEmpresa = reinterpret_cast<FuncaoSetEmpresa>(dlsym(h, "SetEmpresa"));
    auto libExit = reinterpret_cast<FuncaoLibExit>(dlsym(h, "LibExit"));
    if (!dbSync || !setEmpresa || !libExit) throw std::runtime_error("exportação de sessão ausente");
    const std::string parametros = "SERVER NAME=" + banco + "\r\nUSER NAME=zorfa_host\r\nDRIVER=SQLITE\r\nDEFAULT COMPANY=2";
    dbSync(nullptr, nullptr, parametros.c_str());
    bool gerado = false;
    {
        const QSqlDatabase db = QSqlDatabase::database(QString::fromLatin1(sessao::TGlobal_Library::kNomeConexao), false);
        const biblioteca::LocalizadorDl localizador(h, false);
        qint64 remessa = 0;
        for (const remessa::RemessaDemo& r : remessa::preparaRemessasDemo(db, localizador))
            if (r.conta == 1) remessa = r.remessa;
        if (remessa == 0) throw std::runtime_error("a conta Bradesco da demonstração não tem remessa");
        const remessa::DadosRemessa dados = remessa::leRemessa(db, remessa);
        setEmpresa(static_cast<double>(dados.empresa));
        remessa::ContextoRemessa tela(db, dados);
        tela.nome_arquivo = saida;
        AvisosImpressos avisos;
        gerado = remessa::ChamaRotinaRemessa(tela, localizador, avisos);
        std::ofstream o(contexto);
        o << "{" << json("rgLayout") << ": " << tela.rgLayout.ItemIndex;
        linhas(o, "qryRemessaCNAB400", tela.qryRemessaCNAB400);
        linhas(o, "Q_Banco", tela.Q_Banco);
        linhas(o, "Q_Parametros", tela.Q_Parametros);
        o << "\n}\n";
    }
    libExit();
    dlclose(h);
    return gerado ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "uso: hospedeiro <libquelvora.so> <erp.db> <arquivo> <contexto.json>\n";
        return 2;
    }
    try {
        return executa(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
