// A demo ERP database in a temporary folder with a session open on it under a connection name no
// other test uses, as the host's DBSyncXE opens it: the embedded driver, the role, the company.
#pragma once

#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

#include "data/banco.hpp"
#include "erp/demo.hpp"
#include "session/configuracao.hpp"
#include "session/global_library.hpp"

namespace quelvora::teste {

class BancoErp {
public:
    explicit BancoErp(int titulos = 6) : m_arquivo(m_pasta.filePath("erp.db").toStdString()) {
        erp::criaDemo(m_arquivo, {titulos, std::string(sessao::kSenhaPapelPadrao)});
        m_sessao = abreSessao("TESTE");
    }
    // Another user's session on the same database.
    [[nodiscard]] std::unique_ptr<sessao::TGlobal_Library> abreSessao(const std::string& usuario,
                                                                      int empresa = 1) const {
        auto s =
            std::make_unique<sessao::TGlobal_Library>("erp_" + QUuid::createUuid().toString(QUuid::Id128));
        s->conecta({m_arquivo, usuario, "", std::to_string(empresa), "SQLITE"});
        return s;
    }
    [[nodiscard]] QString nome() const { return m_sessao->nomeConexao(); }
    [[nodiscard]] const std::string& arquivo() const { return m_arquivo; }
    // A statement in the ERP's dialect.
    int exec(const QString& sql, const QVariantMap& params = {}) const {
        return data::executaComando(nome(), sql, params);
    }
    // A statement of the embedded database itself (DDL of a test), run as written.
    void execBruto(const QString& sql) const {
        QSqlQuery q(data::conexao(nome()));
        if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    [[nodiscard]] QVariant valor(const QString& sql, const QVariantMap& params = {}) const {
        return data::escalar(nome(), sql, params);
    }

private:
    QTemporaryDir m_pasta;
    std::string m_arquivo;
    std::unique_ptr<sessao::TGlobal_Library> m_sessao;
};

}  // namespace quelvora::teste
