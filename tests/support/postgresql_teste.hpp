// The PostgreSQL stand-in of the ERP's server for the tests: the throwaway cluster CTest starts
// (tools/postgresql_teste.sh, folder in QUELVORA_PG_PASTA) and, once per test program, a database of
// its own on it with the demo data and the login ZORFA_TESTE (password "x").
#pragma once

#include <unistd.h>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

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

}  // namespace quelvora::teste
