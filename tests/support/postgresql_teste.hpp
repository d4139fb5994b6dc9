// The PostgreSQL stand-in of the ERP's server for the tests: the throwaway cluster CTest starts
// (tools/postgresql_teste.sh, folder in QUELVORA_PG_PASTA) and, once per test program, a database of
// its own on it with the demo data and the login ZORFA_TESTE (password "x").
#pragma once

#include <unistd.h>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "erp/postgresql.hpp"
#include "session/configuracao.hpp"

namespace quelvora::teste {

inline std::string linhaDe(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::string l;
    std::getline(f, l);
    return l;
}

// "127.0.0.1:port" of the cluster, empty when no cluster was started for the tests.
inline std::string servidorPostgresql() {
    const char* pasta = std::getenv("QUELVORA_PG_PASTA");
    if (pasta == nullptr || *pasta == 0) return {};
    const std::string s = linhaDe(std::string(pasta) + "/servidor");
    return s.substr(0, s.find('/'));
}

// Runs `sql` as the cluster's superuser on `banco`.
inline void comoSuperusuario(const std::string& banco, const std::function<void(QSqlDatabase&)>& acao) {
    const std::string servidor = servidorPostgresql();
    const QString nome = QStringLiteral("pg_admin_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(QString::fromStdString(servidor.substr(0, servidor.find(':'))));
        db.setPort(std::stoi(servidor.substr(servidor.find(':') + 1)));
        db.setUserName(
            QString::fromStdString(linhaDe(std::getenv("QUELVORA_PG_PASTA") + std::string("/usuario"))));
        db.setDatabaseName(QString::fromStdString(banco));
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        acao(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A new database on the cluster with the demo data (20 titles on the main account); its address
// "127.0.0.1:port/name" for SERVER NAME.
inline std::string criaBancoPostgresql(const std::string& nome) {
    comoSuperusuario("postgres", [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_min_messages = warning"));
        q.exec(QString::fromStdString("DROP DATABASE IF EXISTS " + nome));
        if (!q.exec(QString::fromStdString("CREATE DATABASE " + nome)))
            throw std::runtime_error(q.lastError().text().toStdString());
    });
    comoSuperusuario(nome, [](QSqlDatabase& db) {
        erp::criaDemoPostgresql(db, {20, sessao::senhaPapel()}, "ZORFA_TESTE", "x");
    });
    return servidorPostgresql() + "/" + nome;
}

// The demo database of this test program on the cluster, removed when the program ends.
inline const std::string& bancoPostgresql() {
    static const std::string endereco = [] {
        const std::string nome = "qv_teste_" + std::to_string(::getpid());
        const std::string e = criaBancoPostgresql(nome);
        static const std::string apagar = nome;
        std::atexit([] {
            try {
                comoSuperusuario("postgres", [](QSqlDatabase& db) {
                    QSqlQuery(db).exec(
                        QString::fromStdString("DROP DATABASE IF EXISTS " + apagar + " WITH (FORCE)"));
                });
            } catch (...) {
            }
        });
        return e;
    }();
    return endereco;
}

// Databases the test program made on the cluster, dropped when it ends.
inline void apagaAoFim(const std::string& nome) {
    static std::vector<std::string> nomes;
    static std::once_flag registro;
    nomes.push_back(nome);
    std::call_once(registro, [] {
        std::atexit([] {
            try {
                comoSuperusuario("postgres", [](QSqlDatabase& db) {
                    for (auto it = nomes.rbegin(); it != nomes.rend(); ++it)
                        QSqlQuery(db).exec(QString::fromStdString("DROP DATABASE IF EXISTS " + *it + " WITH (FORCE)"));
                });
            } catch (...) {
            }
        });
    });
}

// A template of this test program: the demo data (20 titles on the main account), or the same
// schema without rows, as a new embedded database is. Made once; never connected to by a session,
// so that new databases are copied from it in a moment.
inline const std::string& modeloPostgresql(bool demo) {
    static const auto cria = [](bool comDados) {
        const std::string nome = "qv_" + std::to_string(::getpid()) + (comDados ? "_demo" : "_vazio");
        comoSuperusuario("postgres", [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SET client_min_messages = warning"));
            q.exec(QString::fromStdString("DROP DATABASE IF EXISTS " + nome));
            if (!q.exec(QString::fromStdString("CREATE DATABASE " + nome)))
                throw std::runtime_error(q.lastError().text().toStdString());
        });
        apagaAoFim(nome);
        comoSuperusuario(nome, [&](QSqlDatabase& db) {
            erp::criaDemoPostgresql(db, {20, std::string(sessao::kSenhaPapelPadrao)}, "ZORFA_TESTE", "x");
            if (!comDados) erp::esvaziaPostgresql(db);
        });
        return nome;
    };
    static const std::string comDemo = cria(true);
    static const std::string vazio = cria(false);
    return demo ? comDemo : vazio;
}

// A new database copied from a template of the program; its address "127.0.0.1:port/name".
inline std::string copiaPostgresql(bool demo, const std::string& apelido) {
    static int contador = 0;
    std::string nome = "qv_" + std::to_string(::getpid()) + "_" + std::to_string(++contador) + "_";
    for (char c : apelido)
        if (nome.size() < 60) nome += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    const std::string modelo = modeloPostgresql(demo);
    comoSuperusuario("postgres", [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromStdString("CREATE DATABASE " + nome + " TEMPLATE " + modelo + " STRATEGY FILE_COPY")))
            throw std::runtime_error(q.lastError().text().toStdString());
        if (!q.exec(QString::fromStdString("ALTER DATABASE " + nome + " SET search_path = \"$user\", public, oracle")))
            throw std::runtime_error(q.lastError().text().toStdString());
    });
    apagaAoFim(nome);
    return servidorPostgresql() + "/" + nome;
}

}  // namespace quelvora::teste
