-- Users, profiles, company, parameters, cash registers, employees and customers.
-- Every statement is safe to run again on an installed database.
-- Surrogate keys of tables that have no key of their own are INVISIBLE, so that
-- "select *" sees exactly the columns the program knows.

CREATE TABLE IF NOT EXISTS cadusuario (
  codusur INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  login VARCHAR(50),
-- holds a salted hash string (about 100 characters), not the short plain password
  senha VARCHAR(255),
  perfil VARCHAR(50),
  status VARCHAR(1),
  depto VARCHAR(50),
  codcaixa INT,
  CodFunc INT,
  ExcluiItemPedido VARCHAR(1),
  LiberacaoGarantia VARCHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadperfil (
  codperfil INT NOT NULL PRIMARY KEY,
  perfil VARCHAR(50),
  CadClient VARCHAR(1),
  CadProduto VARCHAR(1),
  OpOSParticular VARCHAR(1),
  OpProcOS VARCHAR(1),
  OpCancPed VARCHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadempresa (
  codempresa INT NOT NULL PRIMARY KEY,
  Apelido VARCHAR(50),
  cnpj VARCHAR(20),
  ie VARCHAR(25),
  dtconstituicao DATE,
  razaosocial VARCHAR(50),
  fantasia VARCHAR(50),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  bairro VARCHAR(30),
  cidade VARCHAR(30),
  uf VARCHAR(2),
  cep VARCHAR(13),
  telefone VARCHAR(15),
  telefone2 VARCHAR(15),
  fax VARCHAR(15),
  email VARCHAR(50),
  mensagem VARCHAR(50),
  socio1 VARCHAR(50),
  enderecosocio1 VARCHAR(50),
  bairrosocio1 VARCHAR(30),
  cidadesocio1 VARCHAR(30),
  ufsocio1 VARCHAR(2),
  cpfsocio1 VARCHAR(15),
  identidadesocio1 VARCHAR(20),
  telsocio1 VARCHAR(20),
  celsocio1 VARCHAR(20),
  socio2 VARCHAR(50),
  enderecosocio2 VARCHAR(50),
  bairrosocio2 VARCHAR(30),
  cidadesocio2 VARCHAR(30),
  ufsocio2 VARCHAR(2),
  cpfsocio2 VARCHAR(17),
  identidadesocio2 VARCHAR(20),
  telsocio2 VARCHAR(20),
  celsocio2 VARCHAR(20),
  contador VARCHAR(50),
  empresacont VARCHAR(50),
  empcont VARCHAR(50),
  enderecocont VARCHAR(50),
  bairrocont VARCHAR(30),
  cidadecont VARCHAR(30),
  ufcont VARCHAR(2),
  cepcont VARCHAR(12),
  cpfcont VARCHAR(15),
  identidadecont VARCHAR(20),
  cnpjcont VARCHAR(20),
  crccont VARCHAR(20),
  telcont VARCHAR(20),
  celcont VARCHAR(20),
  faxcont VARCHAR(20),
  emailcont VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Table name spelled as the program has always spelled it.
CREATE TABLE IF NOT EXISTS cadparametos (
  codfilial INT NOT NULL PRIMARY KEY,
  qtdediasentregaservico INT,
  MaxDescPed DOUBLE(10,2) DEFAULT 0,
  UsaTabDesconto VARCHAR(1),
  fotos VARCHAR(60),
-- HostEmail and UsernameEmail hold e-mail addresses, hence the width
  HostEmail VARCHAR(100),
  PortaEmail VARCHAR(20),
  UsernameEmail VARCHAR(100),
  PasswordEmail VARCHAR(100),
  SMTPMail VARCHAR(100),
  POPMail VARCHAR(100),
  SSLEmail VARCHAR(20),
  TLSEmail VARCHAR(20)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Older installations lack the discount limit. The order editor adds it too.
ALTER TABLE cadparametos ADD COLUMN IF NOT EXISTS MaxDescPed DOUBLE(10,2) DEFAULT 0;

CREATE TABLE IF NOT EXISTS cadparametros (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  QtColunasImpressao INT,
  TamanhoFonte INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS paramgerais (
  id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  UsaChassi VARCHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadbanco (
  codbanco INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  banco VARCHAR(50),
  agencia VARCHAR(20),
  contacorrente VARCHAR(25),
  numbanco VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS cadfunc (
  codfunc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(50),
  Apelido VARCHAR(50),
  ativo VARCHAR(1),
  funcao VARCHAR(50),
  CodBox INT DEFAULT 0,
  codequipe INT,
  recebecomissao VARCHAR(1),
  especial VARCHAR(1),
  comissaoespecial DOUBLE,
  tipovendedor VARCHAR(1),
  supervisor VARCHAR(1),
  codsupervisor INT,
  Motorista VARCHAR(1),
  Revenda VARCHAR(1),
  Sangria VARCHAR(1),
  Abastecimento VARCHAR(1),
  sexo VARCHAR(1),
  endereco VARCHAR(50),
  Numero VARCHAR(20),
  bairro VARCHAR(30),
  cidade VARCHAR(30),
  Uf VARCHAR(2),
  cep VARCHAR(11),
  cpf VARCHAR(15),
  identidade VARCHAR(20),
  ctps VARCHAR(15),
  pis VARCHAR(20),
  titulo VARCHAR(20),
  reservista VARCHAR(20),
  sro VARCHAR(10),
  CBO VARCHAR(20),
  codmatricula INT,
  dtnascimento DATE,
  dtadmissao DATE,
  dtdemissao DATE,
  dtcadastro DATE,
  tel1 VARCHAR(20),
  tel2 VARCHAR(20),
  tel3 VARCHAR(20),
  Email VARCHAR(80),
  NumDependente INT,
  Premio DOUBLE,
  QtSalario DOUBLE,
  IMEI VARCHAR(20),
  codtablet INT,
  CodTabelaPrecoTablet INT,
  SenhaVendedor VARCHAR(20),
  NumPedInicial INT,
  NumPedAtual INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Start-up adds the service bay to older installations the same way.
ALTER TABLE cadfunc ADD COLUMN IF NOT EXISTS CodBox INT DEFAULT 0;

-- codcli is allocated by the program (max + 1), not by the database.
-- Customer codes reach eleven digits, beyond the INT range.
CREATE TABLE IF NOT EXISTS cadcliente (
  codcli BIGINT NOT NULL PRIMARY KEY,
  cliente VARCHAR(80),
  apelido VARCHAR(40),
  fantasia VARCHAR(100),
  tipofj VARCHAR(1),
  cpf VARCHAR(15),
  cnpj VARCHAR(20),
  rg VARCHAR(40),
  endereco VARCHAR(50),
  numero VARCHAR(20),
  complemento VARCHAR(70),
  bairro VARCHAR(30),
  cidade VARCHAR(30),
  uf VARCHAR(2),
  cep VARCHAR(15),
  codmunicipio INT,
  codpais INT,
  pais VARCHAR(20),
  ClienteExterior VARCHAR(1),
  tel1 VARCHAR(15),
  tel2 VARCHAR(15),
  tel3 VARCHAR(15),
  email VARCHAR(80),
  contato VARCHAR(50),
  telcontato VARCHAR(20),
  dtnascimento DATE,
  sexo VARCHAR(1),
  dtcadastro DATE,
  dtultvisita DATE,
  dtprimeiroservico DATE,
  revenda VARCHAR(1),
  tipovenda VARCHAR(1),
  captacao VARCHAR(25),
  IndicadorCliente VARCHAR(80),
  obs LONGTEXT,
  periodicidade INT,
  foto VARCHAR(1000),
  mae VARCHAR(80),
  enderecomae VARCHAR(50),
  bairromae VARCHAR(30),
  cidademae VARCHAR(30),
  ufmae VARCHAR(2),
  cepmae VARCHAR(12),
  cpfmae VARCHAR(15),
  identidademae VARCHAR(20),
  telmae VARCHAR(20),
  telampmae VARCHAR(20),
  telcontatomae VARCHAR(20),
  contatomae VARCHAR(50),
  empresamae VARCHAR(50),
  profissaomae VARCHAR(30),
  dtnascimentomae DATE,
  pai VARCHAR(80),
  enderecopai VARCHAR(50),
  bairropai VARCHAR(30),
  cidadepai VARCHAR(30),
  ufpai VARCHAR(2),
  ceppai VARCHAR(12),
  cpfpai VARCHAR(15),
  identidadepai VARCHAR(20),
  telpai VARCHAR(20),
  telemppai VARCHAR(20),
  telcontatopai VARCHAR(20),
  contatopai VARCHAR(50),
  empresapai VARCHAR(50),
  profissaopai VARCHAR(30),
  dtnascimentopai DATE,
  situacaocasal VARCHAR(20),
  codcidade INT,
  codbairro INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Added at run time by older program versions. Kept for installations that predate it.
ALTER TABLE cadcliente ADD COLUMN IF NOT EXISTS dtprimeiroservico DATE;
