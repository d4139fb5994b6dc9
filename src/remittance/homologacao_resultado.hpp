// What a homologation check found, without any database type: the screens' report reads it.
#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace quelvora::remessa {

// The report's header lines, as the check read them for the account and kind that diverged.
struct CabecalhoDivergencia {
    std::string empresa;          // "(" + code left-padded to 2 + ")" + name
    std::string banco;            // code " - " name
    std::string agencia;          // code " - " name
    std::string contaCorrente;    // number "-" digit " - " name
    std::string especieCobranca;  // id " - " description
    std::string usuario;          // the session's database user (the report's footer)
    std::string logotipo;         // the current company's logo image, as stored (may be empty)
};

struct DivergenciaHomologacao {
    qint64 conta = 0;
    qint64 especie = 0;
    qint64 titulo = 0;
    std::string campo;        // the field's label, e.g. "Dígito Agência"
    std::string valorAntigo;  // as homologated
    std::string valorNovo;    // as the file would carry it now
};

struct ResultadoHomologacao {
    // The key could not be built (its message was already shown): the generation stops.
    bool abandonada = false;
    // Identifies this check's divergence rows, so that the report reads this check's rows only.
    std::string verificacao;
    std::vector<DivergenciaHomologacao> divergencias;
    CabecalhoDivergencia cabecalho;
    [[nodiscard]] bool existemDivergencias() const { return !divergencias.empty(); }
};

}  // namespace quelvora::remessa
