-- One photo per order and slot. Two workstations attaching to one slot could each add a row;
-- the newest row of such a slot is the photo the user saw last, so it is the one kept.
DELETE older FROM fotopedido older
  JOIN fotopedido newer ON newer.numped = older.numped AND newer.img = older.img AND newer.id > older.id;
DROP INDEX IF EXISTS idx_fotopedido_numped_img ON fotopedido;
CREATE UNIQUE INDEX IF NOT EXISTS uq_fotopedido_numped_img ON fotopedido (numped, img);
