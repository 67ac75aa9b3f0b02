-- Catalog, payment tables, workshop registries, appointments, checklists and the
-- tables of other modules that this program only reads or cleans up.
-- Every statement is safe to run again on an installed database.
-- Surrogate keys of tables that have no key of their own are INVISIBLE, so that
-- "select *" and positional inserts see exactly the columns the program knows.

CREATE TABLE IF NOT EXISTS cadprod (
  codprod INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(50),
  revenda VARCHAR(1),
  und VARCHAR(5),
  Referencia VARCHAR(30),
  codfabricante VARCHAR(30),
  ean13 VARCHAR(20),
  aplicacao VARCHAR(255),
  modelo VARCHAR(30),
  posicao VARCHAR(20),
  codsecao INT,
  coddepto INT,
  CodMarca INT,
  codfornec BIGINT,
  TipoFracionamento VARCHAR(10),
  peso DOUBLE,
  ImpOS VARCHAR(1),
  Alinhamento VARCHAR(1),
  Veiculo VARCHAR(1),
  TWchassi VARCHAR(20),
  situacao VARCHAR(20),
  excluido VARCHAR(1),
  foradelinha VARCHAR(1),
  Promocional VARCHAR(1),
  materiaprima VARCHAR(1),
  TabPreco VARCHAR(1),
  foto VARCHAR(255),
  dtcadastro DATE,
  dtultcompra DATE,
  dtultcusto DATE,
  dtultvenda DATE,
  usuariocusto INT,
  loginusuariocusto VARCHAR(50),
  codfunc INT,
  codcurso INT,
  turno VARCHAR(1),
  pmensalidade DOUBLE,
  qtmensalidade INT,
  punit DOUBLE,
  prpadrao DOUBLE,
  vlmenorpreco DOUBLE,
  perclucromenorpreco DOUBLE,
  vllucromenpreco DOUBLE,
  lucrozero DOUBLE,
  prconcorrente DOUBLE,
  pcompra DOUBLE,
  pcusto DOUBLE,
  perlucro DOUBLE,
  vllucro DOUBLE,
  iss DOUBLE,
  vliss DOUBLE,
  percipi DOUBLE,
  vlipi DOUBLE,
  perinss DOUBLE,
  percsll DOUBLE,
  perirpj DOUBLE,
  percofins DOUBLE,
  percdebpiscofins DOUBLE,
  vldebpiscofins DOUBLE,
  perccredpiscofins DOUBLE,
  vlcredpiscofins DOUBLE,
  percdebicms DOUBLE,
  vldebicms DOUBLE,
  perccredicms DOUBLE,
  vlcredicms DOUBLE,
  percredicmsfrete DOUBLE,
  vlcredicmsfrete DOUBLE,
  vlfrete DOUBLE,
  percustoop DOUBLE,
  vlcustooperacional DOUBLE,
  qtestoque DOUBLE,
  percomis DOUBLE,
  vlcomissao DOUBLE,
  vlfixComissao DOUBLE,
  PerComissExt DOUBLE,
  comissao INT,
  comissionado VARCHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadsecao (
  codsecao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  secao VARCHAR(50),
  coddepto INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS caddepartamento (
  coddepto INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  departamento VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadmarcas (
  codmarca INT NOT NULL PRIMARY KEY,
  marca VARCHAR(30)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadfornec (
  codfornec BIGINT NOT NULL PRIMARY KEY,
  fornecedor VARCHAR(90),
  fantasia VARCHAR(50),
  fornecgarantia VARCHAR(1),
  diasgarantia INT,
  diasentregapeca INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadaparelho (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codfornec BIGINT,
  aparelho VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- QtPacelas is spelled so.
CREATE TABLE IF NOT EXISTS cadformapagamento (
  CodForma INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(30),
  QtPacelas INT,
  DiasPrazo INT,
  PrazoMedio INT,
  ValorMinimo DOUBLE,
  Desconto DOUBLE,
  Acrescimo DOUBLE,
  coeficiente DOUBLE,
  UsaCaixa VARCHAR(1),
  excluido VARCHAR(1),
  pktemp VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadmoeda (
  codmoeda INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  moeda VARCHAR(50),
  tipo VARCHAR(2),
  txadministrativa DOUBLE,
  txfixa DOUBLE,
  VlMin DOUBLE,
  coeficiente DOUBLE,
  saldoinicial DOUBLE,
  saldoatual DOUBLE,
  prazo INT,
  parcela VARCHAR(1),
  CartDebito VARCHAR(1),
  enviatablet VARCHAR(1),
  codfornec INT,
  codbanco INT,
  pktemp VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- At most one discount per payment type, so the type is the key.
CREATE TABLE IF NOT EXISTS caddesconto (
  tipo VARCHAR(2) NOT NULL PRIMARY KEY,
  perdesc DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadtabprecos (
  CodTab INT NOT NULL PRIMARY KEY,
  Descricao VARCHAR(50),
  Ativo VARCHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadinventario (
  codinvent INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  dtatualiza DATE,
  HrAtualiza TIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS itensinventario (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codinvent INT,
  codprod INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS estoquef (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codprod INT,
  codfilial INT,
  qt DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadveiculo (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  placa VARCHAR(8)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The registries insert without a code, so the small lookup tables number their own rows.
-- Code 0 stands for "none" in lists and is never stored.
CREATE TABLE IF NOT EXISTS cadgarantia (
  CodGarantia INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100),
  Dias INT,
  Kilometragem BIGINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadbox (
  CodBox INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(30),
  Ativo VARCHAR(1),
  CODESPECIALIDADE INT,
  Especialidade VARCHAR(80)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadespecialidade (
  codespecialidade INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  especialidade VARCHAR(30)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadequipe (
  codequipe INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  equipe VARCHAR(50),
  imei VARCHAR(20),
  Ativo VARCHAR(1),
  Alinhadores VARCHAR(1),
  UltimoServico DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadagenda (
  codagenda INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codcli BIGINT,
  placa VARCHAR(8),
  servico VARCHAR(1000),
  dtagendamento DATE,
  hrservico TIME,
  status VARCHAR(1),
  numped INT,
  dtservico DATE,
  dtrealizacao DATE,
  hrrealizacao TIME,
  dtCancelamento DATE,
  hrCancelamento TIME,
  codUsurCancel INT,
  UsurCancel VARCHAR(20),
  motivo VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Vehicle entry checklist: one column per inspected item (one-letter code) and
-- forty damage markers, each a letter with its pixel position on the drawing.
CREATE TABLE IF NOT EXISTS checklist (
  CodCheck INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT,
  dtchegada DATETIME,
  hrchegada DATETIME,
  codusur VARCHAR(20),
  usuario VARCHAR(20),
  NivelTanque INT,
  Obs LONGTEXT,
  instalarProtecInterna VARCHAR(1),
  bancoDanos VARCHAR(1),
  radio VARCHAR(1),
  tapetes VARCHAR(1),
  painel VARCHAR(1),
  volante VARCHAR(1),
  difusorDeAr VARCHAR(1),
  consoleCentral VARCHAR(1),
  acendedorCigarros VARCHAR(1),
  manualProprietario VARCHAR(1),
  docVeiculo VARCHAR(1),
  extintorIncendio VARCHAR(1),
  alarme VARCHAR(1),
  vidroEletrico VARCHAR(1),
  travaEletrica VARCHAR(1),
  bateria VARCHAR(1),
  retiradaPertences VARCHAR(1),
  parabrisa VARCHAR(1),
  faroisDianteiros VARCHAR(1),
  faroisNeblina VARCHAR(1),
  pastilhasDianteiras VARCHAR(1),
  capo VARCHAR(1),
  pneuFrenteD VARCHAR(1),
  rod_ligaFrenteD VARCHAR(1),
  calotaFrenteD VARCHAR(1),
  antena VARCHAR(1),
  pneuFrenteE VARCHAR(1),
  rod_ligaFrenteE VARCHAR(1),
  calotaFrenteE VARCHAR(1),
  portTanqueComb VARCHAR(1),
  lanternaPiscaTras VARCHAR(1),
  aerofolio VARCHAR(1),
  rack VARCHAR(1),
  sensorEstacionamento VARCHAR(1),
  tampaTraseira VARCHAR(1),
  palhetaTraseira VARCHAR(1),
  macaco VARCHAR(1),
  abrirPortaMalas VARCHAR(1),
  pneuTrasD VARCHAR(1),
  rod_ligaTrasD VARCHAR(1),
  calotaTrasD VARCHAR(1),
  triangulo VARCHAR(1),
  chaveRoda VARCHAR(1),
  estepe VARCHAR(1),
  reboqueTomada VARCHAR(1),
  pneuTrasE VARCHAR(1),
  rod_ligaTrasE VARCHAR(1),
  calotaTrasE VARCHAR(1),
  Obs1 VARCHAR(1),
  Obs2 VARCHAR(1),
  Obs3 VARCHAR(1),
  Obs4 VARCHAR(1),
  Obs5 VARCHAR(1),
  Obs6 VARCHAR(1),
  Obs7 VARCHAR(1),
  Obs8 VARCHAR(1),
  Obs9 VARCHAR(1),
  Obs10 VARCHAR(1),
  Obs11 VARCHAR(1),
  Obs12 VARCHAR(1),
  Obs13 VARCHAR(1),
  Obs14 VARCHAR(1),
  Obs15 VARCHAR(1),
  Obs16 VARCHAR(1),
  Obs17 VARCHAR(1),
  Obs18 VARCHAR(1),
  Obs19 VARCHAR(1),
  Obs20 VARCHAR(1),
  Obs21 VARCHAR(1),
  Obs22 VARCHAR(1),
  Obs23 VARCHAR(1),
  Obs24 VARCHAR(1),
  Obs25 VARCHAR(1),
  Obs26 VARCHAR(1),
  Obs27 VARCHAR(1),
  Obs28 VARCHAR(1),
  Obs29 VARCHAR(1),
  Obs30 VARCHAR(1),
  Obs31 VARCHAR(1),
  Obs32 VARCHAR(1),
  Obs33 VARCHAR(1),
  Obs34 VARCHAR(1),
  Obs35 VARCHAR(1),
  Obs36 VARCHAR(1),
  Obs37 VARCHAR(1),
  Obs38 VARCHAR(1),
  Obs39 VARCHAR(1),
  Obs40 VARCHAR(1),
  ObsX1 INT,
  ObsX2 INT,
  ObsX3 INT,
  ObsX4 INT,
  ObsX5 INT,
  ObsX6 INT,
  ObsX7 INT,
  ObsX8 INT,
  ObsX9 INT,
  ObsX10 INT,
  ObsX11 INT,
  ObsX12 INT,
  ObsX13 INT,
  ObsX14 INT,
  ObsX15 INT,
  ObsX16 INT,
  ObsX17 INT,
  ObsX18 INT,
  ObsX19 INT,
  ObsX20 INT,
  ObsX21 INT,
  ObsX22 INT,
  ObsX23 INT,
  ObsX24 INT,
  ObsX25 INT,
  ObsX26 INT,
  ObsX27 INT,
  ObsX28 INT,
  ObsX29 INT,
  ObsX30 INT,
  ObsX31 INT,
  ObsX32 INT,
  ObsX33 INT,
  ObsX34 INT,
  ObsX35 INT,
  ObsX36 INT,
  ObsX37 INT,
  ObsX38 INT,
  ObsX39 INT,
  ObsX40 INT,
  ObsY1 INT,
  ObsY2 INT,
  ObsY3 INT,
  ObsY4 INT,
  ObsY5 INT,
  ObsY6 INT,
  ObsY7 INT,
  ObsY8 INT,
  ObsY9 INT,
  ObsY10 INT,
  ObsY11 INT,
  ObsY12 INT,
  ObsY13 INT,
  ObsY14 INT,
  ObsY15 INT,
  ObsY16 INT,
  ObsY17 INT,
  ObsY18 INT,
  ObsY19 INT,
  ObsY20 INT,
  ObsY21 INT,
  ObsY22 INT,
  ObsY23 INT,
  ObsY24 INT,
  ObsY25 INT,
  ObsY26 INT,
  ObsY27 INT,
  ObsY28 INT,
  ObsY29 INT,
  ObsY30 INT,
  ObsY31 INT,
  ObsY32 INT,
  ObsY33 INT,
  ObsY34 INT,
  ObsY35 INT,
  ObsY36 INT,
  ObsY37 INT,
  ObsY38 INT,
  ObsY39 INT,
  ObsY40 INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS u_nfe_municipios (
  id INT NOT NULL PRIMARY KEY,
  iduf INT,
  nome VARCHAR(100),
  codpais INT,
  uf VARCHAR(2),
  pais VARCHAR(60),
  cepmu VARCHAR(15)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Order-deletion notices whose e-mail could not be sent.
CREATE TABLE IF NOT EXISTS cademail (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  mensagem LONGTEXT,
  DataHora DATETIME,
  assunto VARCHAR(100),
  destinatario VARCHAR(100),
  Usuario VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tables of other modules. This program only deletes or updates their rows by order,
-- item or product number (order deletion) or checks an employee's rows before deleting
-- him. The columns below are the ones it names.
CREATE TABLE IF NOT EXISTS extratoitens (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS extratomp (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
  codmateria INT,
  numtransmp INT,
  qtde DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS itensfabricacao (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  coditem BIGINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadmaterial (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codprod INT,
  codprodi INT,
  numped INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadmaterialprodi (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codprodi INT,
  codmateriaprima INT,
  qt DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS nfsaidasitens (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
  codprod INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS nfentradasitens (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
  codprod INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS contaspagar (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codfunc INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS vale (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codfunc INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
