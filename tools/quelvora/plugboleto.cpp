// "quelvora enviar-plugboleto": sends a remittance of a PlugBoleto account to the service as the
// detail screen's generation does, without screens: boxes go to the terminal and the files the
// service generates are saved in --pasta under the names it proposes (never over another file). With --servidor-demo the
// PlugBoleto stand-in runs in the tool on a free port of 127.0.0.1, and the settings point at it.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <iostream>

#include "comandos.hpp"
#include "leitura.hpp"
#include "plugboleto.hpp"
#include "remittance/plugboleto.hpp"
#include "servidor_plugboleto.hpp"

namespace quelvora::ferramenta {
namespace {

class InteracaoTerminal : public remessa::InteracaoPlugBoleto {
public:
    InteracaoTerminal(QString pasta, long long chave) : m_pasta(std::move(pasta)), m_chave(chave) {}
    void informacao(const QString& titulo, const QString& mensagem) override {
        std::cout << titulo.toStdString() << ": " << mensagem.toStdString() << "\n";
    }
    void advertencia(const QString& mensagem) override { std::cerr << mensagem.toStdString() << "\n"; }
    std::optional<QString> salvaArquivo(const QString& nomeProposto, const QString&) override {
        // A file already there (another remittance's) is kept: this one gets the remittance's key in front.
        QString caminho = QDir(m_pasta).absoluteFilePath(QFileInfo(nomeProposto).fileName());
        if (QFileInfo::exists(caminho))
            caminho = QDir(m_pasta).absoluteFilePath(QString::number(m_chave) + '-' + QFileInfo(nomeProposto).fileName());
        std::cout << "arquivo: " << caminho.toStdString() << "\n";
        return caminho;
    }

private:
    QString m_pasta;
    long long m_chave;
};

}  // namespace

remessa::ResultadoPlugBoleto enviaPlugBoletoTerminal(const QSqlDatabase& db, long long chave, const std::string& pasta,
                                                     const remessa::OpcoesPlugBoleto& opcoes) {
    InteracaoTerminal interacao(QString::fromStdString(pasta.empty() ? "." : pasta), chave);
    return remessa::EnviaRemessaPlugBoleto(db, chave, interacao, opcoes);
}

int enviarPlugBoleto(const Argumentos& args) {
    const Opcoes o(args, {"--db", "--remessa", "--pasta"}, {"--servidor-demo"});
    const bool demo = o.tem("--servidor-demo");
    const long long chave = o.inteiroObrigatorio("--remessa", 1);
    SessaoErp sessao(o.obrigatoria("--db"));
    std::unique_ptr<ServidorPlugBoleto> servidor;
    if (demo) {
        servidor = std::make_unique<ServidorPlugBoleto>();
        servidor->esperaCredenciais(kCnpjPlugBoletoDemo, kTokenPlugBoletoDemo, kCnpjPlugBoletoDemo);
        servidor->registraDemo();
        if (!servidor->inicia()) throw Erro("Não foi possível iniciar o PlugBoleto de demonstração.");
        ::setenv("QUELVORA_PLUGBOLETO_ENDERECO_BASE", servidor->endereco().toLatin1().constData(), 1);
        ::setenv("QUELVORA_PLUGBOLETO_TOKEN_SH", kTokenPlugBoletoDemo, 1);
        ::setenv("QUELVORA_PLUGBOLETO_CNPJ_SH", kCnpjPlugBoletoDemo, 1);
        ::setenv("QUELVORA_PLUGBOLETO_CNPJ_CEDENTE", kCnpjPlugBoletoDemo, 1);
    }
    remessa::OpcoesPlugBoleto opcoes;
    if (demo) opcoes.esperaBaixaMs = opcoes.esperaAlteracaoMs = 200;  // the stand-in answers at once
    switch (enviaPlugBoletoTerminal(sessao.conexao(), chave, o.valor("--pasta"), opcoes)) {
        case remessa::ResultadoPlugBoleto::Enviado: std::cout << "remessa " << chave << " enviada ao PlugBoleto\n"; return 0;
        case remessa::ResultadoPlugBoleto::Abandonado: return 1;
        case remessa::ResultadoPlugBoleto::Ignorado:
            std::cerr << "a remessa " << chave << " não é de uma conta PlugBoleto\n";
            return 1;
    }
    return 1;
}

}  // namespace quelvora::ferramenta
