// The CobreBemX component ("CobreBemX.ContaCorrente") that writes the remittance file of the
// accounts configured to use it: the properties and methods the generation sets and calls, and
// the factory that creates the component. The library has no such component on this platform:
// its default factory reports that it is not installed.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "quelvora/erros.hpp"

namespace quelvora::remessa {

struct ItemMeusDadosCobreBemX {
    std::string Nome, Valor;
};

class MeusDadosCobreBemX {
public:
    ItemMeusDadosCobreBemX& Add() { return m_itens.emplace_back(); }
    [[nodiscard]] const std::deque<ItemMeusDadosCobreBemX>& itens() const { return m_itens; }

private:
    std::deque<ItemMeusDadosCobreBemX> m_itens;
};

struct PadroesBoletoCobreBemX {
    std::string Demonstrativo, InstrucoesCaixa;
};

struct ControleProcessamentoCobreBemX {
    int GravaRemessa = 0;
};

// One collection document (a title's instruction).
struct DocumentoCobreBemX {
    MeusDadosCobreBemX MeusDados;
    std::string AcaoCobrancaRemessa, NumeroDocumento, NumeroControle, NossoNumero, TipoDocumentoCobranca;
    int BancoEmiteBoleto = 0;
    std::string CPFSacado, CNPJSacado, NomeSacado, EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
    std::string DataDocumento, DataVencimento, DataProcessamento;
    double ValorDocumento = 0, ValorJurosDiaAtraso = 0, PercentualJurosDiaAtraso = 0, ValorMultaAtraso = 0,
           PercentualMultaAtraso = 0, ValorDesconto = 0, PercentualDesconto = 0, ValorAbatimento = 0;
    int DiasProtesto = 0;
    std::string InstrucaoCobranca3, ValorInstrucaoCobranca3;
    PadroesBoletoCobreBemX PadroesBoleto;
    std::string SacadorAvalista;
    ControleProcessamentoCobreBemX ControleProcessamentoDocumento;
};

class DocumentosCobrancaCobreBemX {
public:
    void Clear() { m_documentos.clear(); }
    DocumentoCobreBemX& Add() { return m_documentos.emplace_back(); }
    [[nodiscard]] const std::deque<DocumentoCobreBemX>& documentos() const { return m_documentos; }

private:
    std::deque<DocumentoCobreBemX> m_documentos;
};

struct ArquivoRemessaCobreBemX {
    std::string Diretorio, Arquivo, Layout, DataGravacao;
    int Sequencia = 0;
};

// "CobreBemX.ContaCorrente".
class ContaCorrenteCobreBemX {
public:
    virtual ~ContaCorrenteCobreBemX() = default;
    std::string CodigoAgencia, NumeroContaCorrente, CodigoCedente;
    ArquivoRemessaCobreBemX ArquivoRemessa;
    DocumentosCobrancaCobreBemX DocumentosCobranca;
    // Writes the file ArquivoRemessa.Diretorio / ArquivoRemessa.Arquivo; throws on failure.
    virtual void GravaArquivoRemessa() = 0;
};

// Creates the component; throws quelvora::Erro when it cannot.
using FabricaCobreBemX = std::function<std::unique_ptr<ContaCorrenteCobreBemX>()>;

// The library's factory: the component is not installed on this platform.
[[nodiscard]] FabricaCobreBemX fabricaCobreBemXPadrao();

}  // namespace quelvora::remessa
