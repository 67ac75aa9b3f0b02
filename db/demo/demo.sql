-- The demo workshop: enough to log in, see the main window and try every window.
-- Logins: ADMIN / admin (every right), BALCAO / balcao (counter: no product
-- registry, no order search), ESTAGIO / estagio (blocked). Passwords are stored
-- as the program stores them: salted hashes of the lower-case text.

INSERT INTO cadempresa (codempresa, Apelido, cnpj, ie, dtconstituicao, razaosocial, fantasia, endereco, numero,
  bairro, cidade, uf, cep, telefone, telefone2, fax, email, mensagem)
VALUES (1, 'BOA VIAGEM', '12.345.678/0001-95', '110.042.490.114', '2009-03-02',
  'AUTO MECÂNICA BOA VIAGEM LTDA', 'RETÍFICA BOA VIAGEM', 'AV. DOS AUTONOMISTAS', '1820', 'VILA YARA',
  'OSASCO', 'SP', '06020-010', '(11) 3682-4410', '(11) 3682-4411', '(11) 3682-4412',
  'contato@boaviagem.com.br', 'OBRIGADO PELA PREFERÊNCIA!');

INSERT INTO cadparametos (codfilial, qtdediasentregaservico, MaxDescPed, UsaTabDesconto, fotos)
VALUES (1, 2, 10, 'N', 'fotos');

INSERT INTO cadparametros (QtColunasImpressao, TamanhoFonte) VALUES (48, 10);

INSERT INTO paramgerais (UsaChassi) VALUES ('N');

INSERT INTO cadbanco (codbanco, banco, agencia, contacorrente, numbanco) VALUES
  (1, 'CAIXA BALCÃO', NULL, NULL, NULL),
  (2, 'BANCO DO BRASIL', '3051-2', '24781-9', '001');

INSERT INTO cadperfil (codperfil, perfil, CadClient, CadProduto, OpOSParticular, OpProcOS, OpCancPed) VALUES
  (1, 'ADMINISTRADOR', 'S', 'S', 'S', 'S', 'S'),
  (2, 'BALCÃO', 'S', 'N', 'S', 'N', 'N'),
  (3, 'CONSULTA', NULL, '', 'N', NULL, 'N');

INSERT INTO cadfunc (codfunc, nome, Apelido, ativo, funcao, CodBox, recebecomissao, tipovendedor, sexo,
  cidade, Uf, dtadmissao, dtcadastro, tel1) VALUES
  (1, 'MARCOS ANTÔNIO FERREIRA', 'MARCOS', 'S', 'GERENTE', 0, 'N', 'I', 'M', 'OSASCO', 'SP', '2009-03-02', '2009-03-02', '(11) 98811-2301'),
  (2, 'JULIANA SOUZA LIMA', 'JULIANA', 'S', 'ATENDENTE', 0, 'S', 'I', 'F', 'OSASCO', 'SP', '2015-06-15', '2015-06-15', '(11) 98811-2302'),
  (3, 'CARLOS EDUARDO SANTOS', 'CADU', 'S', 'MECÂNICO', 0, 'S', 'I', 'M', 'CARAPICUÍBA', 'SP', '2012-01-09', '2012-01-09', '(11) 98811-2303'),
  (4, 'JOSÉ ROBERTO ALMEIDA', 'ZÉ', 'N', 'MECÂNICO', 0, 'N', 'I', 'M', 'BARUERI', 'SP', '2010-08-02', '2010-08-02', '(11) 98811-2304');

INSERT INTO cadusuario (codusur, login, senha, perfil, status, depto, codcaixa, CodFunc, ExcluiItemPedido,
  LiberacaoGarantia) VALUES
  (1, 'ADMIN', '$argon2id$v=19$m=19456,t=2,p=1$l049jqG6DVaK2pnfw4HwOA$fturRxEFbol8YhSzCH+gR2A5qJTEVlUSM70hqTo6Dkk', '1', 'S', 'ADMINISTRAÇÃO', 1, 1, 'S', 'S'),
  (2, 'BALCAO', '$argon2id$v=19$m=19456,t=2,p=1$paiffyvuXVmSD8sZ9gZMHQ$3OzTMx4iUBkL8OcYaKrcAA2rDx4a3XugWOBjlRBTcy0', '2', 'S', 'ATENDIMENTO', 1, 2, 'N', 'N'),
  (3, 'ESTAGIO', '$argon2id$v=19$m=19456,t=2,p=1$98Z/6iDVbXOBm64TkAIedA$UvcnXzFYHxCSW8H28iSlINBXFkJynzux1YX10n2PWDU', '3', 'N', 'OFICINA', 0, 3, 'N', 'N');

INSERT INTO cadcliente (codcli, cliente, tipofj, cpf, cnpj, endereco, numero, bairro, cidade, uf, cep, tel1, tel2,
  email, dtcadastro, tipovenda, codpais, pais, ClienteExterior, captacao) VALUES
  (1, 'CONSUMIDOR', 'F', NULL, NULL, NULL, NULL, NULL, 'OSASCO', 'SP', NULL, NULL, NULL, NULL, '2009-03-02', 'V', 1058, 'BRASIL', 'N', 'OUTROS'),
  (2, 'ANA PAULA RODRIGUES', 'F', '529.982.247-25', NULL, 'RUA ANTÔNIO AGU', '255', 'CENTRO', 'OSASCO', 'SP', '06013-000', '(11) 97456-1020', '(11) 3681-2020', 'ana.rodrigues@email.com.br', '2021-04-12', 'V', 1058, 'BRASIL', 'N', 'INDICAÇÃO'),
  (3, 'TRANSPORTES RÁPIDO OESTE LTDA', 'J', NULL, '12.345.678/0001-95', 'RUA DA PALMEIRAS', '90', 'JARDIM D''ABRIL', 'OSASCO', 'SP', '06030-000', '(11) 3699-7000', NULL, 'frota@rapidooeste.com.br', '2019-11-03', 'R', 1058, 'BRASIL', 'N', 'VENDEDOR EXTERNO'),
  (4, 'JOÃO BATISTA DOS SANTOS', 'F', '111.444.777-35', NULL, 'RUA PRIMITIVA VIANCO', '1130', 'VILA CAMPESINA', 'OSASCO', 'SP', '06023-000', '(11) 99123-4455', NULL, NULL, '2023-02-20', 'T', 1058, 'BRASIL', 'N', 'WHATSAPP');
