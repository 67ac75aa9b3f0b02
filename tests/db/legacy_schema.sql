-- A workshop database as the earlier program left it: the tables with the columns,
-- widths and keys the program has always used, the table names in their old spelling,
-- MyISAM and latin1 where old servers put them, keys only where the program had them,
-- plain passwords in a 50-character column. A few rows in each table that matters.

CREATE TABLE cadusuario (
  codusur INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  login VARCHAR(50),
  senha VARCHAR(50),
  perfil VARCHAR(50),
  status VARCHAR(1),
  depto VARCHAR(50),
  codcaixa INT,
  CodFunc INT,
  ExcluiItemPedido VARCHAR(1),
  LiberacaoGarantia VARCHAR(1)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadperfil (
  codperfil INT NOT NULL PRIMARY KEY,
  perfil VARCHAR(20),
  CadClient VARCHAR(1),
  CadProduto VARCHAR(1),
  OpOSParticular VARCHAR(1),
  OpProcOS VARCHAR(1),
  OpCancPed VARCHAR(1)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadempresa (
  codempresa INT NOT NULL PRIMARY KEY,
  Apelido VARCHAR(20),
  cnpj VARCHAR(20), ie VARCHAR(25),
  dtconstituicao DATE,
  razaosocial VARCHAR(50), fantasia VARCHAR(50),
  endereco VARCHAR(50), numero VARCHAR(20), bairro VARCHAR(30), cidade VARCHAR(30), uf VARCHAR(2),
  cep VARCHAR(13),
  telefone VARCHAR(15), telefone2 VARCHAR(15), fax VARCHAR(15),
  email VARCHAR(50),
  mensagem VARCHAR(50),
  socio1 VARCHAR(50), enderecosocio1 VARCHAR(50), bairrosocio1 VARCHAR(30), cidadesocio1 VARCHAR(30),
  ufsocio1 VARCHAR(2), cpfsocio1 VARCHAR(15), identidadesocio1 VARCHAR(20), telsocio1 VARCHAR(20),
  celsocio1 VARCHAR(20),
  socio2 VARCHAR(50), enderecosocio2 VARCHAR(50), bairrosocio2 VARCHAR(30), cidadesocio2 VARCHAR(30),
  ufsocio2 VARCHAR(2), cpfsocio2 VARCHAR(17), identidadesocio2 VARCHAR(20), telsocio2 VARCHAR(20),
  celsocio2 VARCHAR(20),
  contador VARCHAR(50), empresacont VARCHAR(50), empcont VARCHAR(50), enderecocont VARCHAR(50),
  bairrocont VARCHAR(30), cidadecont VARCHAR(30), ufcont VARCHAR(2), cepcont VARCHAR(12),
  cpfcont VARCHAR(15), identidadecont VARCHAR(20), cnpjcont VARCHAR(20), crccont VARCHAR(20),
  telcont VARCHAR(20), celcont VARCHAR(20), faxcont VARCHAR(20), emailcont VARCHAR(50)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadparametos (
  codfilial INT,
  qtdediasentregaservico INT,
  MaxDescPed DOUBLE(10,2) DEFAULT 0,
  UsaTabDesconto VARCHAR(1),
  fotos VARCHAR(60),
  HostEmail VARCHAR(20), PortaEmail VARCHAR(20), UsernameEmail VARCHAR(20), PasswordEmail VARCHAR(20),
  SMTPMail VARCHAR(20), POPMail VARCHAR(20), SSLEmail VARCHAR(20), TLSEmail VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadparametros (
  QtColunasImpressao INT,
  TamanhoFonte INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE paramgerais (
  UsaChassi VARCHAR(1)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadbanco (
  codbanco INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  banco VARCHAR(50),
  agencia VARCHAR(20),
  contacorrente VARCHAR(25),
  numbanco VARCHAR(50)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadfunc (
  codfunc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(50),
  Apelido VARCHAR(20),
  ativo VARCHAR(1),
  funcao VARCHAR(50),
  codbox INT DEFAULT 0,
  codequipe INT,
  recebecomissao VARCHAR(1),
  especial VARCHAR(1), comissaoespecial DOUBLE,
  tipovendedor VARCHAR(1),
  supervisor VARCHAR(1), codsupervisor INT,
  Motorista VARCHAR(1), Revenda VARCHAR(1), Sangria VARCHAR(1), Abastecimento VARCHAR(1),
  sexo VARCHAR(1),
  endereco VARCHAR(50), Numero VARCHAR(20), bairro VARCHAR(30), cidade VARCHAR(30), Uf VARCHAR(2),
  cep VARCHAR(11),
  cpf VARCHAR(15), identidade VARCHAR(20), ctps VARCHAR(15), pis VARCHAR(20), titulo VARCHAR(20),
  reservista VARCHAR(20), sro VARCHAR(10), CBO VARCHAR(20), codmatricula INT,
  dtnascimento DATE, dtadmissao DATE, dtdemissao DATE, dtcadastro DATE,
  tel1 VARCHAR(20), tel2 VARCHAR(20), tel3 VARCHAR(20), Email VARCHAR(20),
  NumDependente INT, Premio DOUBLE, QtSalario DOUBLE,
  IMEI VARCHAR(20), codtablet INT, CodTabelaPrecoTablet INT, SenhaVendedor VARCHAR(20),
  NumPedInicial INT, NumPedAtual INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadcliente (
  codcli BIGINT NOT NULL PRIMARY KEY,
  cliente VARCHAR(80),
  apelido VARCHAR(40), fantasia VARCHAR(100),
  tipofj VARCHAR(1),
  cpf VARCHAR(15), cnpj VARCHAR(20), rg VARCHAR(40),
  endereco VARCHAR(50), numero VARCHAR(20), complemento VARCHAR(70), bairro VARCHAR(30),
  cidade VARCHAR(30), uf VARCHAR(2), cep VARCHAR(15),
  codmunicipio INT,
  codpais INT, pais VARCHAR(20), ClienteExterior VARCHAR(1),
  tel1 VARCHAR(15), tel2 VARCHAR(15), tel3 VARCHAR(15),
  email VARCHAR(80),
  contato VARCHAR(50), telcontato VARCHAR(20),
  dtnascimento DATE, sexo VARCHAR(1),
  dtcadastro DATE, dtultvisita DATE, dtprimeiroservico DATE,
  revenda VARCHAR(1), tipovenda VARCHAR(1), captacao VARCHAR(25), IndicadorCliente VARCHAR(80),
  obs LONGTEXT,
  periodicidade INT,
  foto VARCHAR(1000),
  mae VARCHAR(80), enderecomae VARCHAR(50), bairromae VARCHAR(30), cidademae VARCHAR(30),
  ufmae VARCHAR(2), cepmae VARCHAR(12), cpfmae VARCHAR(15), identidademae VARCHAR(20),
  telmae VARCHAR(20), telampmae VARCHAR(20), telcontatomae VARCHAR(20), contatomae VARCHAR(50),
  empresamae VARCHAR(50), profissaomae VARCHAR(30), dtnascimentomae DATE,
  pai VARCHAR(80), enderecopai VARCHAR(50), bairropai VARCHAR(30), cidadepai VARCHAR(30),
  ufpai VARCHAR(2), ceppai VARCHAR(12), cpfpai VARCHAR(15), identidadepai VARCHAR(20),
  telpai VARCHAR(20), telemppai VARCHAR(20), telcontatopai VARCHAR(20), contatopai VARCHAR(50),
  empresapai VARCHAR(50), profissaopai VARCHAR(30), dtnascimentopai DATE,
  situacaocasal VARCHAR(20), codcidade INT, codbairro INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE pedido (
  numped BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tipopedido VARCHAR(1), TipoOS VARCHAR(1), status VARCHAR(1), StatusServico VARCHAR(1),
  osgarantia VARCHAR(1), codGarantia INT, PedidoGrarantia INT, Estatistica VARCHAR(1),
  Sequencia INT DEFAULT 0,
  coo INT, comanda INT, tipoatendimento VARCHAR(1), chamarcliente BOOLEAN,
  dtpedido DATE, HrPedido TIME, dtprevisao DATE, HrPrevEntrega TIME, HrSaida DATETIME,
  dtconclusaoos DATE, DtEntrega DATE, HrEntrega TIME, entregausur VARCHAR(20), entregacodusur INT,
  dtfatura DATE, faturado VARCHAR(1), emissaonf DATE,
  codusur VARCHAR(5), codfunc INT, tecnico INT, codfuncTecnico INT, codfuncOrcamento INT,
  funcfechaos VARCHAR(100), codfuncfechaos INT, funcreabreos VARCHAR(100), codfuncreabreos INT,
  usuarioaguardaretirada VARCHAR(20), codusuarioaguadaretirarada INT,
  codusurcancel INT, usurcancel VARCHAR(20), dtcancel DATE, hrcancel TIME,
  AlteracoesOS LONGTEXT, obsinterna LONGTEXT, obs1 LONGTEXT, defeito LONGTEXT, acessorios LONGTEXT,
  codcli INT, cliente VARCHAR(20),
  placa VARCHAR(7), numchassi VARCHAR(17), Marca VARCHAR(30), codmarca INT, modelo VARCHAR(30),
  ano INT, AnoFabticacao INT, Cor VARCHAR(20), kilometragem INT, renavan VARCHAR(20),
  CodForma INT, CodMoeda INT DEFAULT 1,
  percdesconto DOUBLE, vldesconto DOUBLE, vltotal DOUBLE, vlliquido DOUBLE, vlcusto DOUBLE,
  vlcomissao DOUBLE, PercComiss DOUBLE, perlucro DOUBLE, perlucroreal DOUBLE,
  vlpcustovenda DOUBLE, vlpcustovendareal DOUBLE,
  Foto VARCHAR(100), Foto2 VARCHAR(100),
  ModFrete VARCHAR(20), lote INT, NumPedExt INT,
  dtvenc DATE, codvend1 INT, codvend2 INT, codvend3 INT, codfuncdeb INT, carnegerado VARCHAR(1),
  cadaparelho INT, numeroserie VARCHAR(20), voltagem VARCHAR(20), esperapeca VARCHAR(1),
  dtcompraaparelho DATE, dtchegadapeca DATE, codfornecgarantia INT, nfpeca VARCHAR(20),
  dtnfpeca DATE, codrevenda INT, nfcompra VARCHAR(20), TpServico VARCHAR(20), TpOS VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE pedidoitens (
  coditem BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped BIGINT, codprod INT, codcli INT, codproblema INT, codfunc INT, codbox INT,
  qt DOUBLE, ptabela DOUBLE, punit DOUBLE, vldesc DOUBLE, vlbruto DOUBLE, vlliq DOUBLE,
  vlorigin DOUBLE, pcusto DOUBLE, vlcusto DOUBLE, vlcomissao DOUBLE,
  vllucro DOUBLE, perlucro DOUBLE, vllucroreal DOUBLE, perlucroreal DOUBLE,
  dtpedido DATE, xUND VARCHAR(20), Estatistica VARCHAR(1), impresso VARCHAR(1),
  CodImpressora INT, dtpagcomissao DATE
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE problemaitens (
  codproblema INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT, codcli INT,
  dtproblema DATE, hrproblema TIME,
  descricao LONGTEXT,
  CodBox INT DEFAULT 0, codespecialidade INT,
  status VARCHAR(1),
  ObsMecanico LONGTEXT, UsurObs VARCHAR(20),
  codusurFim INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE tecnicos (id INT AUTO_INCREMENT,   codfunc INT DEFAULT 0,   tipo CHAR(1) ASCII COMMENT 'T=tecnico, O=Orcamentista, R=Responsavel',   numped INT DEFAULT 0,  PRIMARY KEY (id)) ENGINE = MyISAM ROW_FORMAT = DEFAULT;

CREATE TABLE fotopedido (
  numped INT,
  img INT,
  caminho VARCHAR(100)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE solicitacaoitens (
  codsolicitacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT, codproblema INT, codbox INT, codprod INT,
  qt DOUBLE, ptabela DOUBLE,
  dtsolicitacao DATE, hrsolicitacao TIME,
  codusur INT, usuario VARCHAR(20), status VARCHAR(1),
  codusurApv INT, usuarioApv VARCHAR(20), dtApv DATE, hrApv TIME,
  obs VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

CREATE TABLE liberacoes (
  CodLib INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pedido INT, CodCli INT, CodUsur INT, Usuario VARCHAR(20),
  Data DATE, Hora TIME, Justificativa VARCHAR(150),
  NumPedDestino INT, DtAproveitamento DATE, HrAproveitamento TIME,
  CodUsuarioAproveitamento INT, UsuarioAproveitamento VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;

CREATE TABLE imprimir (
  numped INT, codprod INT, qtde DOUBLE, impressao VARCHAR(1), TIPO VARCHAR(1),
  CodBox INT, Box VARCHAR(20), CodProblema INT,
  placa VARCHAR(7), modelo VARCHAR(30), marca VARCHAR(30), ano INT, cor VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE contasreceber (
  codcli INT, numped INT, parcela VARCHAR(50),
  dtfaturamento DATE, dtvencimento DATE, dtquitacao DATE,
  vlliq DOUBLE, moeda VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE parcelamento (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT, descricao VARCHAR(20), valor DOUBLE, tipomoeda VARCHAR(2), codmoeda INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE ruptura (
  CodFilial INT, CodProd INT, CodCli INT, Qt DOUBLE, Data DATE, Hora TIME,
  CodUsur INT, Usuario VARCHAR(20), NumPed INT, VLUNIT DOUBLE
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE log_sistema (
  numped INT, log TEXT, data DATE, hora TIME, codusur INT, usuario VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE PedidoCanc (
  Data DATE, Hora TIME, CodUsur INT, Usuario VARCHAR(20), NumPed INT, CodProd INT,
  Qtde DOUBLE, CodCli INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE pedidoexcluido (
  numped INT, dtexclusao DATE, hrexclusao TIME
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadprod (
  codprod INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(50), revenda VARCHAR(1), und VARCHAR(5),
  Referencia VARCHAR(20), codfabricante VARCHAR(20), ean13 VARCHAR(20),
  aplicacao VARCHAR(20), modelo VARCHAR(20), posicao VARCHAR(20),
  codsecao INT, coddepto INT, CodMarca INT, codfornec INT,
  TipoFracionamento VARCHAR(10), peso DOUBLE, ImpOS VARCHAR(1), Alinhamento VARCHAR(1),
  Veiculo VARCHAR(1), TWchassi VARCHAR(20), situacao VARCHAR(20),
  excluido VARCHAR(1), foradelinha VARCHAR(1), Promocional VARCHAR(1), materiaprima VARCHAR(1),
  TabPreco VARCHAR(1), foto VARCHAR(20),
  dtcadastro DATE, dtultcompra DATE, dtultcusto DATE, dtultvenda DATE,
  usuariocusto INT, loginusuariocusto VARCHAR(50), codfunc INT,
  codcurso INT, turno VARCHAR(1), pmensalidade DOUBLE, qtmensalidade INT,
  punit DOUBLE, prpadrao DOUBLE, vlmenorpreco DOUBLE, perclucromenorpreco DOUBLE,
  vllucromenpreco DOUBLE, lucrozero DOUBLE, prconcorrente DOUBLE, pcompra DOUBLE, pcusto DOUBLE,
  perlucro DOUBLE, vllucro DOUBLE,
  iss DOUBLE, vliss DOUBLE, percipi DOUBLE, vlipi DOUBLE, perinss DOUBLE, percsll DOUBLE,
  perirpj DOUBLE, percofins DOUBLE, percdebpiscofins DOUBLE, vldebpiscofins DOUBLE,
  perccredpiscofins DOUBLE, vlcredpiscofins DOUBLE, percdebicms DOUBLE, vldebicms DOUBLE,
  perccredicms DOUBLE, vlcredicms DOUBLE, percredicmsfrete DOUBLE, vlcredicmsfrete DOUBLE,
  vlfrete DOUBLE, percustoop DOUBLE, vlcustooperacional DOUBLE,
  qtestoque DOUBLE,
  percomis DOUBLE, vlcomissao DOUBLE, vlfixComissao DOUBLE, PerComissExt DOUBLE,
  comissao INT, comissionado VARCHAR(1)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadsecao (
  codsecao INT NOT NULL AUTO_INCREMENT PRIMARY KEY, secao VARCHAR(50), coddepto INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE caddepartamento (
  coddepto INT NOT NULL AUTO_INCREMENT PRIMARY KEY, departamento VARCHAR(50)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadmarcas (
  codmarca INT, marca VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadfornec (
  codfornec BIGINT, fornecedor VARCHAR(90), fantasia VARCHAR(50), fornecgarantia VARCHAR(1),
  diasgarantia INT, diasentregapeca INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadaparelho (
  codfornec INT, aparelho VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadformapagamento (
  CodForma INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(30), QtPacelas INT, DiasPrazo INT, PrazoMedio INT,
  ValorMinimo DOUBLE, Desconto DOUBLE, Acrescimo DOUBLE, coeficiente DOUBLE,
  UsaCaixa VARCHAR(1), excluido VARCHAR(1), pktemp VARCHAR(50)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadmoeda (
  codmoeda INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  moeda VARCHAR(50), tipo VARCHAR(2),
  txadministrativa DOUBLE, txfixa DOUBLE, VlMin DOUBLE, coeficiente DOUBLE,
  saldoinicial DOUBLE, saldoatual DOUBLE, prazo INT,
  parcela VARCHAR(1), CartDebito VARCHAR(1), enviatablet VARCHAR(1),
  codfornec INT, codbanco INT, pktemp VARCHAR(50)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE caddesconto (
  tipo VARCHAR(2), perdesc DOUBLE
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE CadTabPrecos (
  CodTab INT, Descricao VARCHAR(20), Ativo VARCHAR(1)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadinventario (
  codinvent INT, dtatualiza DATE, HrAtualiza TIME
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE itensinventario (
  codinvent INT, codprod INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE estoquef (
  codprod INT, codfilial INT, qt DOUBLE
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadveiculo (
  placa VARCHAR(8)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadgarantia (
  CodGarantia INT NOT NULL PRIMARY KEY, Descricao VARCHAR(100), Dias INT, Kilometragem BIGINT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadbox (
  CodBox INT NOT NULL PRIMARY KEY, Descricao VARCHAR(30), Ativo VARCHAR(1), CODESPECIALIDADE INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadespecialidade (
  codespecialidade INT NOT NULL PRIMARY KEY, especialidade VARCHAR(30)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadequipe (
  codequipe INT NOT NULL PRIMARY KEY, equipe VARCHAR(20), imei VARCHAR(20), Ativo VARCHAR(1),
  Alinhadores VARCHAR(1), UltimoServico DATETIME
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cadagenda (
  codagenda INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codcli INT, placa VARCHAR(8), servico VARCHAR(1000), dtagendamento DATE, hrservico TIME,
  status VARCHAR(1), numped INT, dtservico DATE, dtrealizacao DATE, hrrealizacao TIME,
  dtCancelamento DATE, hrCancelamento TIME, codUsurCancel INT, UsurCancel VARCHAR(20),
  motivo VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE checklist (
  CodCheck INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numped INT, dtchegada DATETIME, hrchegada DATETIME, codusur VARCHAR(20), usuario VARCHAR(20),
  NivelTanque INT, Obs LONGTEXT, instalarProtecInterna VARCHAR(1),
  bancoDanos VARCHAR(1), radio VARCHAR(1), tapetes VARCHAR(1), painel VARCHAR(1), volante VARCHAR(1),
  difusorDeAr VARCHAR(1), consoleCentral VARCHAR(1), acendedorCigarros VARCHAR(1),
  manualProprietario VARCHAR(1), docVeiculo VARCHAR(1), extintorIncendio VARCHAR(1), alarme VARCHAR(1),
  vidroEletrico VARCHAR(1), travaEletrica VARCHAR(1), bateria VARCHAR(1), retiradaPertences VARCHAR(1),
  parabrisa VARCHAR(1), faroisDianteiros VARCHAR(1), faroisNeblina VARCHAR(1),
  pastilhasDianteiras VARCHAR(1), capo VARCHAR(1), pneuFrenteD VARCHAR(1), rod_ligaFrenteD VARCHAR(1),
  calotaFrenteD VARCHAR(1), antena VARCHAR(1), pneuFrenteE VARCHAR(1), rod_ligaFrenteE VARCHAR(1),
  calotaFrenteE VARCHAR(1), portTanqueComb VARCHAR(1), lanternaPiscaTras VARCHAR(1),
  aerofolio VARCHAR(1), rack VARCHAR(1), sensorEstacionamento VARCHAR(1), tampaTraseira VARCHAR(1),
  palhetaTraseira VARCHAR(1), macaco VARCHAR(1), abrirPortaMalas VARCHAR(1), pneuTrasD VARCHAR(1),
  rod_ligaTrasD VARCHAR(1), calotaTrasD VARCHAR(1), triangulo VARCHAR(1), chaveRoda VARCHAR(1),
  estepe VARCHAR(1), reboqueTomada VARCHAR(1), pneuTrasE VARCHAR(1), rod_ligaTrasE VARCHAR(1),
  calotaTrasE VARCHAR(1),
  Obs1 VARCHAR(1), Obs2 VARCHAR(1), Obs3 VARCHAR(1), Obs4 VARCHAR(1), Obs5 VARCHAR(1),
  Obs6 VARCHAR(1), Obs7 VARCHAR(1), Obs8 VARCHAR(1), Obs9 VARCHAR(1), Obs10 VARCHAR(1),
  Obs11 VARCHAR(1), Obs12 VARCHAR(1), Obs13 VARCHAR(1), Obs14 VARCHAR(1), Obs15 VARCHAR(1),
  Obs16 VARCHAR(1), Obs17 VARCHAR(1), Obs18 VARCHAR(1), Obs19 VARCHAR(1), Obs20 VARCHAR(1),
  Obs21 VARCHAR(1), Obs22 VARCHAR(1), Obs23 VARCHAR(1), Obs24 VARCHAR(1), Obs25 VARCHAR(1),
  Obs26 VARCHAR(1), Obs27 VARCHAR(1), Obs28 VARCHAR(1), Obs29 VARCHAR(1), Obs30 VARCHAR(1),
  Obs31 VARCHAR(1), Obs32 VARCHAR(1), Obs33 VARCHAR(1), Obs34 VARCHAR(1), Obs35 VARCHAR(1),
  Obs36 VARCHAR(1), Obs37 VARCHAR(1), Obs38 VARCHAR(1), Obs39 VARCHAR(1), Obs40 VARCHAR(1),
  ObsX1 INT, ObsX2 INT, ObsX3 INT, ObsX4 INT, ObsX5 INT, ObsX6 INT, ObsX7 INT, ObsX8 INT,
  ObsX9 INT, ObsX10 INT, ObsX11 INT, ObsX12 INT, ObsX13 INT, ObsX14 INT, ObsX15 INT, ObsX16 INT,
  ObsX17 INT, ObsX18 INT, ObsX19 INT, ObsX20 INT, ObsX21 INT, ObsX22 INT, ObsX23 INT, ObsX24 INT,
  ObsX25 INT, ObsX26 INT, ObsX27 INT, ObsX28 INT, ObsX29 INT, ObsX30 INT, ObsX31 INT, ObsX32 INT,
  ObsX33 INT, ObsX34 INT, ObsX35 INT, ObsX36 INT, ObsX37 INT, ObsX38 INT, ObsX39 INT, ObsX40 INT,
  ObsY1 INT, ObsY2 INT, ObsY3 INT, ObsY4 INT, ObsY5 INT, ObsY6 INT, ObsY7 INT, ObsY8 INT,
  ObsY9 INT, ObsY10 INT, ObsY11 INT, ObsY12 INT, ObsY13 INT, ObsY14 INT, ObsY15 INT, ObsY16 INT,
  ObsY17 INT, ObsY18 INT, ObsY19 INT, ObsY20 INT, ObsY21 INT, ObsY22 INT, ObsY23 INT, ObsY24 INT,
  ObsY25 INT, ObsY26 INT, ObsY27 INT, ObsY28 INT, ObsY29 INT, ObsY30 INT, ObsY31 INT, ObsY32 INT,
  ObsY33 INT, ObsY34 INT, ObsY35 INT, ObsY36 INT, ObsY37 INT, ObsY38 INT, ObsY39 INT, ObsY40 INT
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE u_nfe_municipios (
  id INT, iduf INT, nome VARCHAR(100), codpais INT, uf VARCHAR(2), pais VARCHAR(60), cepmu VARCHAR(15)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE cademail (
  mensagem LONGTEXT, DataHora DATETIME, assunto VARCHAR(100), destinatario VARCHAR(100),
  Usuario VARCHAR(20)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE extratomp (
  numped INT, codmateria INT, numtransmp INT, qtde DOUBLE, historico VARCHAR(50)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

CREATE TABLE contaspagar (
  codfunc INT, valor DOUBLE
) ENGINE=MyISAM DEFAULT CHARSET=latin1;

INSERT INTO cadperfil VALUES (1, 'ADMINISTRAÇÃO', 'S', 'S', 'S', 'S', 'S'), (2, 'BALCÃO', 'S', NULL, 'S', '', 'N');
INSERT INTO cadusuario VALUES
  (1, 'ADMIN', 'ADMIN', '1', 'N', 'GERÊNCIA', 1, 1, 'S', 'S'),
  (2, 'BALCAO', 'BALCAO', '2', 'S', 'ATENDIMENTO', 1, 2, 'N', 'N'),
  (3, 'MECANICO', 'ABC123', '2', '', 'OFICINA', NULL, NULL, NULL, NULL);
INSERT INTO cadempresa (codempresa, Apelido, cnpj, razaosocial, fantasia, cidade, uf, email)
  VALUES (1, NULL, '12.345.678/0001-90', 'RETÍFICA VELHA LTDA', 'RETÍFICA VELHA', 'SÃO PAULO', 'SP', 'oficina@exemplo.com.br');
INSERT INTO cadparametos (codfilial, qtdediasentregaservico, MaxDescPed, UsaTabDesconto, fotos) VALUES (1, 3, 12.5, 'N', 'C:\\fotos\\');
INSERT INTO cadparametros VALUES (40, 8);
INSERT INTO paramgerais VALUES ('N');
INSERT INTO cadbanco VALUES (1, 'CAIXA BALCÃO', '0001', '12345-6', '001');
INSERT INTO cadfunc (codfunc, nome, Apelido, ativo, funcao, codbox, dtadmissao) VALUES
  (1, 'JOSÉ DA SILVA', 'ZÉ', 'S', 'MECÂNICO', 2, '2009-03-02'), (2, 'ANA PAULA', NULL, 'N', 'ATENDENTE', 0, NULL);
INSERT INTO cadcliente (codcli, cliente, tipofj, cpf, tel1, dtcadastro, obs, codpais, pais) VALUES
  (1, 'CONSUMIDOR', 'F', NULL, NULL, '2008-01-01', NULL, 1058, 'BRASIL'),
  (1234567, 'MARIA D''ÁVILA', 'F', '123.456.789-01', '(11) 5555-0101', '2010-07-15', 'cliente "antiga"; paga à vista', 1058, 'BRASIL');
INSERT INTO pedido (numped, tipopedido, TipoOS, status, Sequencia, dtpedido, HrPedido, HrSaida, codusur, codfunc, codcli, placa, Marca, modelo, ano, kilometragem, vltotal, vldesconto, vlliquido, chamarcliente, AlteracoesOS) VALUES
  (1, 'I', 'S', 'E', 0, '2011-05-02', '08:15:00', '2011-05-03 17:40:00', '2', 1, 1234567, 'ABC1234', 'FIAT', 'UNO', 2004, 120500, 150.5, 0, 150.5, 0, 'ENTREGUE'),
  (2, 'I', 'S', 'A', 1, '2012-02-10', '09:00:00', NULL, '1', 1, 1, 'BRA2E19', 'VW', 'GOL', 2010, NULL, 80, 8, 72, 1, NULL);
INSERT INTO pedidoitens (coditem, numped, codprod, codcli, codproblema, qt, ptabela, punit, vlliq, dtpedido) VALUES
  (1, 1, 1, 1234567, 1, 2, 50.25, 50.25, 100.5, '2011-05-02'), (2, 1, 2, 1234567, 1, 1, 50, 50, 50, '2011-05-02');
INSERT INTO problemaitens (codproblema, numped, codcli, dtproblema, descricao, CodBox, status) VALUES (1, 1, 1234567, '2011-05-02', 'BARULHO NA SUSPENSÃO', 2, 'F');
INSERT INTO tecnicos (codfunc, tipo, numped) VALUES (1, 'T', 1), (1, 'R', 1), (2, 'O', 2);
INSERT INTO fotopedido VALUES (1, 1, 'frente.jpg'), (1, 1, 'frente.jpg'), (1, 2, 'lateral.jpg');
INSERT INTO solicitacaoitens (numped, codproblema, codprod, qt, status, usuario) VALUES (2, NULL, 1, 1, 'P', 'BALCAO');
INSERT INTO liberacoes (Pedido, CodCli, CodUsur, Usuario, Data, Justificativa) VALUES (1, 1234567, 1, '1', '2011-06-01', 'CLIENTE ANTIGO');
INSERT INTO imprimir VALUES (1, 1, 2, 'N', NULL, 2, 'BOX 2', 1, 'ABC1234', 'UNO', 'FIAT', 2004, 'PRATA');
INSERT INTO contasreceber VALUES (1234567, 1, '1/1', '2011-05-03', '2011-06-03', NULL, 150.5, 'DINHEIRO');
INSERT INTO parcelamento (numped, descricao, valor, tipomoeda, codmoeda) VALUES (1, 'À VISTA', 150.5, 'D', 1);
INSERT INTO ruptura VALUES (1, 3, 1, 2, '2011-05-02', '08:30:00', 2, 'BALCAO', 1, 19.9);
INSERT INTO log_sistema VALUES (1, 'OS 1 ENTREGUE POR "BALCAO"; ok', '2011-05-03', '17:40:00', 2, 'BALCAO'), (1, 'OS 1 ENTREGUE POR "BALCAO"; ok', '2011-05-03', '17:40:00', 2, 'BALCAO');
INSERT INTO PedidoCanc VALUES ('2011-04-01', '10:00:00', 1, 'ADMIN', 9, 1, 1, 1);
INSERT INTO pedidoexcluido VALUES (9, '2011-04-01', '10:00:00');
INSERT INTO cadprod (codprod, descricao, revenda, und, punit, pcusto, qtestoque) VALUES (1, 'AMORTECEDOR DIANTEIRO', 'S', 'UN', 50.25, 30, 4), (2, 'MÃO DE OBRA SUSPENSÃO', 'N', 'SV', 50, 0, NULL);
INSERT INTO cadmarcas VALUES (1, 'FIAT'), (1, 'FIAT'), (2, 'VW');
INSERT INTO cadfornec VALUES (10, 'AUTOPEÇAS SUL', 'SUL', 'S', 90, 2);
INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D');
INSERT INTO caddesconto VALUES ('D', 5);
INSERT INTO CadTabPrecos VALUES (1, 'BALCÃO', 'S');
INSERT INTO cadinventario VALUES (1, '2011-01-10', '18:00:00');
INSERT INTO itensinventario VALUES (1, 1), (1, 1);
INSERT INTO estoquef VALUES (1, 1, 4);
INSERT INTO cadveiculo VALUES ('ABC-1234'), ('BRA2E19');
INSERT INTO cadgarantia VALUES (1, '90 DIAS', 90, 5000);
INSERT INTO cadbox VALUES (2, 'BOX 2', 'S', 1);
INSERT INTO cadespecialidade VALUES (0, 'GERAL'), (1, 'SUSPENSÃO');
INSERT INTO cadagenda (codcli, placa, servico, dtagendamento, hrservico, status) VALUES (1234567, 'ABC-1234', 'REVISÃO', '2011-08-01', '08:00:00', 'A');
INSERT INTO checklist (numped, dtchegada, hrchegada, codusur, usuario, NivelTanque, Obs, bancoDanos, Obs1, ObsX1, ObsY1) VALUES (1, '2011-05-02 08:10:00', '2011-05-02 08:10:00', '2', 'BALCAO', 50, 'RISCO NA PORTA', '', 'R', 120, 80);
INSERT INTO u_nfe_municipios VALUES (3550308, 35, 'SÃO PAULO', 1058, 'SP', 'BRASIL', '01000000');
INSERT INTO cademail VALUES ('OS 9 EXCLUÍDA', '2011-04-01 10:00:00', 'EXCLUSÃO', 'oficina@exemplo.com.br', 'ADMIN');
INSERT INTO extratomp VALUES (1, 7, 1, 0.5, 'CONSUMO');
INSERT INTO contaspagar VALUES (2, 300);
