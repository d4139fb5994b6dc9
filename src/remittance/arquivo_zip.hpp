// The ZIP archive the XML files travel in (libzip): created empty (the end-of-central-directory
// record alone), then one file added at a time under its own name.
#pragma once

#include <QString>

namespace quelvora::remessa {

class ArquivoZip {
public:
    // Creates (or replaces) an empty archive at `caminho`.
    explicit ArquivoZip(QString caminho);
    // Adds the file at `arquivo` under `nome`; throws quelvora::Erro with libzip's message.
    void adiciona(const QString& arquivo, const QString& nome);
    [[nodiscard]] qint64 entradas() const;
    [[nodiscard]] const QString& caminho() const { return m_caminho; }

private:
    QString m_caminho;
};

}  // namespace quelvora::remessa
