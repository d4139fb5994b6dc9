// ZIP archives through libzip.
#include "remittance/arquivo_zip.hpp"

#include <zip.h>

#include <QFile>

#include "quelvora/erros.hpp"

namespace quelvora::remessa {

namespace {

// Copies libzip's text for `e` into the message before zip_error_fini releases it, then throws.
// Being noreturn lets abre and adiciona call it without a return after it.
[[noreturn]] void falha(const QString& contexto, zip_error_t* e) {
    const QString texto = contexto + ": " + QString::fromUtf8(zip_error_strerror(e));
    zip_error_fini(e);
    throw Erro(texto.toStdString());
}

zip_t* abre(const QString& caminho) {
    int codigo = 0;
    // With no flags zip_open opens only an existing archive. The constructor's empty record is
    // what lets the first open succeed.
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), 0, &codigo);
    if (!z) {
        zip_error_t e;
        // The bare failure code is wrapped in a zip_error_t only so that falha can get libzip's
        // text for it.
        zip_error_init_with_code(&e, codigo);
        falha(caminho, &e);
    }
    return z;
}

}  // namespace

ArquivoZip::ArquivoZip(QString caminho) : m_caminho(std::move(caminho)) {
    // 22 bytes: the ZIP end-of-central-directory signature followed by zero counts, offsets and
    // comment length. This is a complete archive with no entries.
    static constexpr char kVazio[22] = {'P', 'K', 5, 6};
    QFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(kVazio, sizeof kVazio) != sizeof kVazio)
        throw Erro(QStringLiteral("%1: %2").arg(m_caminho, f.errorString()).toStdString());
}

void ArquivoZip::adiciona(const QString& arquivo, const QString& nome) {
    zip_t* z = abre(m_caminho);
    zip_source_t* fonte = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
    if (!fonte ||
        zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // zip_file_add takes over the source only on success, so after a failed add it is freed
        // here.
        if (fonte) zip_source_free(fonte);
        zip_error_t e;
        zip_error_init(&e);
        // The error is copied out of `z` before zip_discard frees the archive together with its
        // error.
        zip_error_set(&e, zip_error_code_zip(zip_get_error(z)), zip_error_code_system(zip_get_error(z)));
        zip_discard(z);
        falha(arquivo, &e);
    }
    // Nothing reaches the disk until zip_close. Each call reopens, rewrites and closes the whole
    // archive.
    if (zip_close(z) < 0) {
        zip_error_t e;
        zip_error_init(&e);
        zip_error_set(&e, zip_error_code_zip(zip_get_error(z)), zip_error_code_system(zip_get_error(z)));
        zip_discard(z);
        falha(m_caminho, &e);
    }
}

qint64 ArquivoZip::entradas() const {
    zip_t* z = abre(m_caminho);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    zip_discard(z);
    return n;
}

}  // namespace quelvora::remessa
