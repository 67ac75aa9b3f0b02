-- Service orders, their lines and defects, and the tables that live around an order.
-- Every statement is safe to run again on an installed database.
-- Surrogate keys of tables that have no key of their own are INVISIBLE, so that
-- "select *" and positional inserts see exactly the columns the program knows.
-- Customer codes are BIGINT everywhere: cadcliente.codcli goes beyond the INT range.

CREATE TABLE IF NOT EXISTS pedido (
  numped BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tipopedido VARCHAR(1),
  TipoOS VARCHAR(1),
  status VARCHAR(1),
  StatusServico VARCHAR(1),
  osgarantia VARCHAR(1),
  codGarantia INT,
  PedidoGrarantia INT,
  Estatistica VARCHAR(1),
  Sequencia INT DEFAULT 0,
  coo INT,
  comanda INT,
  tipoatendimento VARCHAR(1),
  chamarcliente BOOLEAN,
  dtpedido DATE,
  HrPedido TIME,
  dtprevisao DATE,
  HrPrevEntrega TIME,
-- receives CURRENT_TIMESTAMP once, at the first save that closes the order
  HrSaida DATETIME,
  dtconclusaoos DATE,
  DtEntrega DATE,
  HrEntrega TIME,
  entregausur VARCHAR(20),
  entregacodusur INT,
  dtfatura DATE,
  faturado VARCHAR(1),
  emissaonf DATE,
  codusur VARCHAR(5),
  codfunc INT,
  tecnico INT,
  codfuncTecnico INT,
  codfuncOrcamento INT,
  funcfechaos VARCHAR(100),
  codfuncfechaos INT,
  funcreabreos VARCHAR(100),
  codfuncreabreos INT,
-- holds "user - date - time", longer than a plain user name
  usuarioaguardaretirada VARCHAR(100),
  codusuarioaguadaretirarada INT,
  codusurcancel INT,
  usurcancel VARCHAR(20),
  dtcancel DATE,
  hrcancel TIME,
  AlteracoesOS LONGTEXT,
  obsinterna LONGTEXT,
  obs1 LONGTEXT,
  defeito LONGTEXT,
  acessorios LONGTEXT,
  codcli BIGINT,
  cliente VARCHAR(80),
-- seven characters without the dash. Plates of old orders still carry it (eight)
  placa VARCHAR(8),
  numchassi VARCHAR(17),
  Marca VARCHAR(30),
  codmarca INT,
  modelo VARCHAR(30),
  ano INT,
  AnoFabticacao INT,
  Cor VARCHAR(20),
  kilometragem INT,
  renavan VARCHAR(20),
  CodForma INT,
  CodMoeda INT DEFAULT 1,
  percdesconto DOUBLE,
  vldesconto DOUBLE,
  vltotal DOUBLE,
  vlliquido DOUBLE,
  vlcusto DOUBLE,
  vlcomissao DOUBLE,
  PercComiss DOUBLE,
  perlucro DOUBLE,
  perlucroreal DOUBLE,
  vlpcustovenda DOUBLE,
  vlpcustovendareal DOUBLE,
  Foto VARCHAR(100),
  Foto2 VARCHAR(100),
  ModFrete VARCHAR(20),
  lote INT,
  NumPedExt INT,
-- kept for the other programs that share the row. This program never writes them
  dtvenc DATE,
  codvend1 INT,
  codvend2 INT,
  codvend3 INT,
  codfuncdeb INT,
  carnegerado VARCHAR(1),
  cadaparelho VARCHAR(50),
  numeroserie VARCHAR(50),
  voltagem VARCHAR(20),
  esperapeca VARCHAR(1),
  dtcompraaparelho DATE,
  dtchegadapeca DATE,
  codfornecgarantia BIGINT,
  nfpeca VARCHAR(20),
  dtnfpeca DATE,
  codrevenda INT,
  nfcompra VARCHAR(20),
  TpServico VARCHAR(20),
  TpOS VARCHAR(20)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Columns that older program versions added at run time.
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS Sequencia INT DEFAULT 0;
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS Foto VARCHAR(100);
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS Foto2 VARCHAR(100);

CREATE TABLE IF NOT EXISTS pedidoitens (
  coditem BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped BIGINT,
  codprod INT,
  codcli BIGINT,
  codproblema INT,
  codfunc INT,
  codbox INT,
  qt DOUBLE,
  ptabela DOUBLE,
  punit DOUBLE,
  vldesc DOUBLE,
  vlbruto DOUBLE,
  vlliq DOUBLE,
  vlorigin DOUBLE,
  pcusto DOUBLE,
  vlcusto DOUBLE,
  vlcomissao DOUBLE,
  vllucro DOUBLE,
  perlucro DOUBLE,
  vllucroreal DOUBLE,
  perlucroreal DOUBLE,
  dtpedido DATE,
  xUND VARCHAR(20),
  Estatistica VARCHAR(1),
  impresso VARCHAR(1),
  CodImpressora INT,
  dtpagcomissao DATE,
  codusurcancel INT,
  usurcancel VARCHAR(20)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS problemaitens (
  codproblema INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT,
  codcli BIGINT,
  dtproblema DATE,
  hrproblema TIME,
  descricao LONGTEXT,
  CodBox INT DEFAULT 0,
  codespecialidade INT,
  status VARCHAR(1),
  ObsMecanico LONGTEXT,
  UsurObs VARCHAR(50),
  codusurFim INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Start-up adds the service bay to older installations the same way.
ALTER TABLE problemaitens ADD COLUMN IF NOT EXISTS CodBox INT DEFAULT 0;

-- The order editor also tries to create this table (as MyISAM). Finding it here,
-- its statement fails harmlessly and the table stays transactional.
CREATE TABLE IF NOT EXISTS tecnicos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codfunc INT DEFAULT 0,
  tipo CHAR(1) CHARACTER SET ascii COMMENT 'T=tecnico, O=Orcamentista, R=Responsavel',
  numped INT DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS fotopedido (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
  img INT,
  caminho VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS solicitacaoitens (
  codsolicitacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT,
  codproblema INT,
  codbox INT,
  codprod INT,
  qt DOUBLE,
  ptabela DOUBLE,
  dtsolicitacao DATE,
  hrsolicitacao TIME,
  codusur INT,
  usuario VARCHAR(50),
  status VARCHAR(1),
  codusurApv INT,
  usuarioApv VARCHAR(20),
  dtApv DATE,
  hrApv TIME,
  obs TEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS liberacoes (
  CodLib BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pedido BIGINT,
  CodCli BIGINT,
  CodUsur INT,
-- the releasing user's profile code, written as text
  Usuario VARCHAR(50),
  Data DATE,
  Hora TIME,
  Justificativa VARCHAR(150),
  NumPedDestino INT,
  DtAproveitamento DATE,
  HrAproveitamento TIME,
  CodUsuarioAproveitamento INT,
  UsuarioAproveitamento VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Outbound queue of the service-bay printers, consumed by a separate program.
CREATE TABLE IF NOT EXISTS imprimir (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
  codprod INT,
  qtde DOUBLE,
  impressao VARCHAR(1),
  TIPO VARCHAR(1),
  CodBox INT,
  Box VARCHAR(30),
  CodProblema INT,
  placa VARCHAR(8),
  modelo VARCHAR(30),
  marca VARCHAR(30),
  ano INT,
  cor VARCHAR(20)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS contasreceber (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  codcli BIGINT,
  numped INT,
  parcela VARCHAR(50),
  dtfaturamento DATE,
  dtvencimento DATE,
  dtquitacao DATE,
  vlliq DOUBLE,
  moeda VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS parcelamento (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT,
  descricao VARCHAR(50),
  valor DOUBLE,
  tipomoeda VARCHAR(2),
  codmoeda INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Shortage reports are inserted by position, hence the invisible key.
CREATE TABLE IF NOT EXISTS ruptura (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  CodFilial INT,
  CodProd INT,
  CodCli BIGINT,
  Qt DOUBLE,
  Data DATE,
  Hora TIME,
  CodUsur INT,
  Usuario VARCHAR(20),
  NumPed INT,
  VLUNIT DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS log_sistema (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
-- the deletion entry carries the customer name and the order value
  log TEXT,
  data DATE,
  hora TIME,
  codusur INT,
  usuario VARCHAR(20)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS pedidocanc (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  Data DATE,
  Hora TIME,
  CodUsur INT,
  Usuario VARCHAR(20),
  NumPed INT,
  CodProd INT,
  Qtde DOUBLE,
  CodCli BIGINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS pedidoexcluido (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  numped INT,
  dtexclusao DATE,
  hrexclusao TIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
