// Each command's help page. A command without a page here shows its usage line and the common notes.
#include "ajuda.hpp"

#include <string>
#include <utility>

namespace quelvora::ferramenta {
namespace {

// Each pair holds a command name and its page text. imprimeAjuda and imprimeManual scan the whole
// table and print every entry whose name matches, so the entries' order here has no effect. A
// command with no entry gets no page. Each text ends in a newline, so the line printed after it
// starts on a line of its own.
constexpr std::pair<std::string_view, std::string_view> kPaginas[] = {
    {"escrever",
     "Grava um arquivo de remessa a partir de um arquivo de contexto (JSON) com o escritor indicado, sem\n"
     "banco de dados.\n\n"
     "  --escritor <exportação>  nome da exportação, como em \"quelvora escritores\"\n"
     "  --contexto <arquivo>     o contexto da remessa (consultas e suas linhas, em JSON)\n"
     "  --saida <arquivo>|-      o arquivo de remessa gravado; \"-\" grava na saída padrão\n\n"
     "Saída: o nome do arquivo gravado (nada quando --saida -).\n"
     "Códigos de saída: 0 gravado; 1 o escritor recusou ou não existe, ou o arquivo não pôde ser lido ou\n"
     "gravado; 2 linha de comando inválida.\n"},
    {"escritores",
     "Lista os escritores de remessa da biblioteca, um por linha.\n\n"
     "  --formato tabela|json|nomes\n"
     "                           json: um objeto por linha (nome, banco, layouts, consulta);\n"
     "                           nomes: só os nomes, um por linha\n\n"
     "Códigos de saída: 0; 2 linha de comando inválida.\n"},
    {"leitores",
     "Lista os leitores de retorno da biblioteca, um por linha.\n\n"
     "  --formato tabela|json|nomes\n"
     "                           json: um objeto por linha (nome, banco, layouts, família);\n"
     "                           nomes: só os nomes, um por linha\n\n"
     "Códigos de saída: 0; 2 linha de comando inválida.\n"},
    {"demo-db",
     "Cria um banco de dados ERP de demonstração (SQLite, ou um servidor PostgreSQL) com contas, títulos e\n"
     "instruções pendentes.\n\n"
     "  --db <arquivo>|postgresql://usuário@host:porta/banco\n"
     "  --titulos N              títulos por conta (1 a 10000000; padrão 240)\n\n"
     "Códigos de saída: 0 criado; 1 o banco não pôde ser criado; 2 linha de comando inválida.\n"},
    {"demo",
     "Cria (se preciso) o banco de demonstração na pasta e gera a remessa de cada conta; para as contas\n"
     "cujo leitor a biblioteca tem, grava também o retorno do banco. As contas puladas são informadas com\n"
     "o motivo.\n\n"
     "  --pasta <pasta>          padrão quelvora-demo\n"
     "  --titulos N              títulos por conta ao criar o banco\n\n"
     "Códigos de saída: 0 ao menos uma remessa gerada; 1 nenhuma; 2 linha de comando inválida.\n"},
    {"contas",
     "Lista as contas de cobrança do banco ERP: chave, número, banco, escritor, leitor e tipo.\n\n"
     "  --db <arquivo>\n"
     "  --formato tabela|json|csv|csv-br\n\n"
     "Códigos de saída: 0; 1 o banco não pôde ser aberto; 2 linha de comando inválida.\n"},
    {"remessas",
     "Lista as remessas gravadas: chave, conta, número, data, títulos e arquivo.\n\n"
     "  --db <arquivo>\n"
     "  --conta N                só as remessas desta conta (número da conta)\n"
     "  --formato tabela|json|csv|csv-br\n\n"
     "Códigos de saída: 0; 1 o banco não pôde ser aberto; 2 linha de comando inválida.\n"},
    {"remessa",
     "Cria uma remessa, adiciona ou remove instruções, ou mostra seu conteúdo, como a tela de detalhe.\n\n"
     "  criar      --db <arquivo> --conta <número da conta>          (imprime a chave da remessa)\n"
     "  adicionar  --db <arquivo> --remessa <chave> --modo todas|periodo|titulo|pastas|bordero\n"
     "             [--inicio dd/mm/aaaa] [--fim dd/mm/aaaa] [--titulo N] [--bordero N] [--especie XX]\n"
     "             [--empresa N]\n"
     "  remover    --db <arquivo> --remessa <chave> (--instrucoes k1,k2,... | --todas sim)\n"
     "  mostrar    --db <arquivo> --remessa <chave> [--formato tabela|json|csv]\n\n"
     "Códigos de saída: 0 feito; 1 recusado (a mensagem diz por quê); 2 linha de comando inválida.\n"},
    {"gerar-remessa",
     "Gera o arquivo de uma remessa do banco ERP com o escritor da sua conta, como o botão \"Gerar\n"
     "Arquivo\", e registra o arquivo na remessa.\n\n"
     "  --db <arquivo>           o banco ERP (SQLite) ou postgresql://...\n"
     "  --remessa <chave>        a chave da remessa (quelvora remessas)\n"
     "  --saida <arquivo>        o arquivo de remessa gravado (substitui um arquivo existente)\n"
     "  --pasta <pasta>          grava na pasta com o nome da regra da conta; nunca substitui o\n"
     "                           arquivo de outra remessa\n"
     "                           (sem --saida nem --pasta: a pasta fixa da conta, quando houver)\n"
     "  --usuario U              o usuário do ERP (padrão ZORFA_DEMO)\n\n"
     "Passos: as verificações das instruções e das espécies homologadas, o nome do arquivo, a\n"
     "verificação de homologação, o escritor da conta e o registro da remessa como gerada.\n"
     "Códigos de saída: 0 gerado; 1 não gerado (a mensagem diz por quê); 2 linha de comando inválida.\n"},
    {"ler",
     "Lê um arquivo de retorno com o leitor indicado, como a tela de retorno do ERP: os itens na saída\n"
     "padrão, o resumo da importação na saída de erro. Não grava nada.\n\n"
     "  --leitor <exportação>    nome da exportação, como em \"quelvora leitores\"\n"
     "  --arquivo <retorno>|-    o arquivo de retorno; \"-\" lê da entrada padrão\n"
     "  --db <base>              o banco ERP das consultas do leitor (padrão: um banco vazio temporário)\n"
     "  --banco N, --conta N     o banco e a conta do retorno (número da conta), quando o leitor pergunta\n"
     "  --layout N               o índice do layout (0 CNAB 240, 1 CNAB 400, ...)\n"
     "  --formato tabela|json|csv\n"
     "                           json: um objeto por item (JSON Lines); csv: com linha de cabeçalho\n"
     "  --sim | --nao            a resposta a uma pergunta do leitor\n\n"
     "Códigos de saída: 0 todos os registros de detalhe importados; 1 recusado ou ilegível; 2 linha de\n"
     "comando inválida; 3 parte das linhas não importada; 4 nada importado.\n"},
    {"importar-retorno",
     "Identifica os títulos de um arquivo de retorno na conta indicada e mostra os itens que o ERP vai\n"
     "processar (ocorrências, valores, baixas). NÃO grava nada no banco: a baixa é feita pelo ERP.\n"
     "Avisa quando o arquivo é de outra conta que a de --conta.\n\n"
     "  --db <arquivo>           o banco ERP\n"
     "  --arquivo <retorno>|-    o arquivo de retorno; \"-\" lê da entrada padrão\n"
     "  --conta N                o número da conta corrente de cobrança (como em \"quelvora contas\")\n"
     "  --banco N                o código do banco (padrão: o do arquivo)\n"
     "  --layout N               o índice do layout\n"
     "  --formato tabela|json|csv\n"
     "  --sim | --nao            a resposta a uma pergunta do leitor\n\n"
     "Códigos de saída: os de \"quelvora ler\".\n"},
    {"inspecionar",
     "Mostra um arquivo CNAB (remessa ou retorno, 400, 444 ou 240) registro a registro e campo a campo:\n"
     "posições, formato, texto bruto, valor decodificado e o nome do campo na tabela do layout. Campos\n"
     "que não seguem o formato são marcados.\n\n"
     "  <arquivo>                o arquivo a inspecionar\n"
     "  --layout <exportação>    o layout a usar quando mais de um serve ao arquivo\n"
     "  --linha N                só a linha N\n"
     "  --formato tabela|json    json: um objeto por registro\n\n"
     "Códigos de saída: 0; 1 o arquivo não pôde ser lido ou reconhecido; 2 linha de comando inválida.\n"},
    {"validar",
     "Confere uma remessa antes do envio ao banco: tamanho dos registros, CR LF, Windows-1252, ordem\n"
     "dos registros, numeração, totais do trailer, datas, CPF/CNPJ e o formato de cada campo.\n\n"
     "  <remessa>                o arquivo de remessa\n"
     "  --layout <exportação>    o layout a usar quando mais de um serve ao arquivo\n\n"
     "Saída: uma linha por problema (linha, posições, campo, o que está errado).\n"
     "Códigos de saída: 0 a remessa está correta; 1 há problemas ou o arquivo não pôde ser lido;\n"
     "2 linha de comando inválida.\n"},
    {"enviar-plugboleto",
     "Envia uma remessa de conta PlugBoleto ao serviço, como o botão \"Enviar Arquivo\".\n\n"
     "  --db <arquivo>           o banco ERP\n"
     "  --remessa <chave>        a chave da remessa\n"
     "  --pasta <pasta>          onde gravar os arquivos que o serviço devolve (padrão: a pasta atual)\n"
     "  --servidor-demo          usa o PlugBoleto de demonstração local\n\n"
     "Códigos de saída: 0 enviada; 1 não enviada (a mensagem diz por quê); 2 linha de comando inválida.\n"},
    {"tela",
     "Abre a tela de remessas como o ERP a abre (modal). Precisa de uma tela: DISPLAY, WAYLAND_DISPLAY\n"
     "ou QT_QPA_PLATFORM (por exemplo offscreen).\n\n"
     "  --db <arquivo>           o banco ERP (SQLite)\n"
     "  --servidor-nfe-demo      inicia o servidor de XML de demonstração\n"
     "  --roteiro                percorre a tela sozinho e confere cada passo\n"
     "  --capturas <pasta>       com --roteiro, grava uma imagem de cada passo\n"
     "  --biblioteca <arquivo>   a libquelvora.so a carregar\n\n"
     "Códigos de saída: 0; 1 um passo do roteiro falhou; 2 linha de comando inválida ou sem tela.\n"},
};

}  // namespace

// These notes close every --help page and form the NOTAS section of the manual. The name is
// declared extern in the header, so it is defined outside the unnamed namespace.
const std::string_view kAjudaGeral =
    "Opções de todos os comandos:\n"
    "  --nome valor ou --nome=valor; uma opção desconhecida é recusada.\n"
    "  --saida -   grava na saída padrão, quando o comando grava um arquivo.\n\n"
    "Códigos de saída: 0 sucesso; 1 erro (a mensagem diz qual); 2 linha de comando inválida;\n"
    "ler e importar-retorno: 3 parte das linhas não importada, 4 nada importado.\n\n"
    "Ambiente:\n"
    "  QUELVORA_CONFIG   o arquivo de configuração (padrão $XDG_CONFIG_HOME/quelvora/quelvora.conf)\n"
    "  QT_LOGGING_RULES  registro de diagnóstico, por exemplo \"quelvora.*=true\"\n"
    "  TMPDIR            onde ficam os arquivos temporários (removidos ao terminar)\n";

namespace {

// Text as man(7) reads it: backslashes and leading dots or quotes escaped.
void troff(std::ostream& s, std::string_view texto) {
    // True when the next character begins a line. Every caller writes this text right after a
    // newline, so the first character counts as a line start.
    bool inicio = true;
    for (const char c : texto) {
        // In man(7), a line that begins with '.' or '\'' is read as a request. The zero-width "\&"
        // placed before it makes troff print it as text.
        if (inicio && (c == '.' || c == '\'')) s << "\\&";
        // A bare backslash would start a troff escape, so it is printed as "\e". Dashes become
        // "\-" so option names like "--db" print as minus signs and not as typographic hyphens.
        if (c == '\\') s << "\\e";
        else if (c == '-') s << "\\-";
        else s << c;
        // Only the character right after a newline is checked for a leading dot or quote.
        inicio = c == '\n';
    }
}

}  // namespace

// Writes a complete man page: the .TH header, NOME, SINOPSE with one usage line per command,
// COMANDOS with one subsection per command in the order of `comandos`, then NOTAS. `comandos` must
// point to `quantos` entries; zero leaves the sections empty.
void imprimeManual(std::ostream& s, const UsoComando* comandos, std::size_t quantos) {
    // The .TH fields are the name, section 1, an empty date, the source with kVersao, and the
    // manual's title. kVersao is written without escaping.
    s << ".TH QUELVORA 1 \"\" \"quelvora " << kVersao << "\" \"Quelvora Cobrança\"\n"
      << ".SH NOME\nquelvora \\- remessas e retornos de cobrança (CNAB) com a biblioteca libquelvora\n"
      << ".SH SINOPSE\n.nf\n";
    // Inside .nf, troff does not fill lines, so each usage line stays on a line of its own.
    for (std::size_t i = 0; i < quantos; ++i) {
        // The prefix and the usage form one string, so the line-start check sees 'q' first and
        // adds no escape.
        troff(s, "quelvora " + std::string(comandos[i].uso));
        s << "\n";
    }
    // .fi ends the no-fill block before the next section starts.
    s << ".fi\n.SH COMANDOS\n";
    for (std::size_t i = 0; i < quantos; ++i) {
        // The command name goes after .SS as is, without passing through troff().
        s << ".SS " << comandos[i].nome << "\n.nf\n";
        // A command with no page in the table gets a subsection holding only its name.
        for (const auto& [nome, texto] : kPaginas)
            if (nome == comandos[i].nome) troff(s, texto);
        // Each subsection closes its own no-fill block, so the blocks never nest.
        s << ".fi\n";
    }
    // The same general notes as --help, set without filling so their indentation is kept.
    s << ".SH NOTAS\n.nf\n";
    troff(s, kAjudaGeral);
    s << ".fi\n";
}

// Plain text with no troff escaping: "uso: quelvora <uso>", a blank line, the command's page
// followed by one more newline, then the general notes.
void imprimeAjuda(std::ostream& s, std::string_view comando, std::string_view uso) {
    s << "uso: quelvora " << uso << "\n\n";
    // When no page matches, only the blank line stands between the usage line and the notes.
    for (const auto& [nome, texto] : kPaginas)
        if (nome == comando) s << texto << "\n";
    // The notes are printed for every command, with or without a page.
    s << kAjudaGeral;
}

}  // namespace quelvora::ferramenta
