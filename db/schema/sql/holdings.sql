-- Copies, their circulation form and the holdings work around them.

create table indi_acct (
  prop_no text not null,
  marc_rec_no text not null,
  call_no text,
  bar_code text,
  price numeric(12,2),
  real_price numeric(12,2),
  in_date text,
  chk_batch_no text,
  asord_no text,
  move_batch text,
  year text,
  vol_peri text,
  resp_wkr text,
  attachment text,
  remark text,
  shelf_no text,
  location text,
  dis_location text,
  cur_loca text,
  book_stat_code text,
  carrier_code text,
  get_mode_code text,
  fund_src_code text,
  rec_flag_upt_date text,
  constraint pk_indi_acct primary key (prop_no),
  constraint fk_indi_acct_re_marc foreign key (marc_rec_no) references marc (marc_rec_no)
);
create unique index indi_barcode_idx on indi_acct (bar_code);
create index idx_indi_acct_marc_rec_no on indi_acct (marc_rec_no);
create index idx_indi_acct_call_no on indi_acct (call_no);
create index idx_indi_acct_chk_batch_no on indi_acct (chk_batch_no);
create index idx_indi_acct_asord_no on indi_acct (asord_no);
create index idx_indi_acct_move_batch on indi_acct (move_batch);
create index idx_indi_acct_in_date on indi_acct (in_date);
create index idx_indi_acct_in_month on indi_acct (substr(in_date, 1, 7));
create index idx_indi_acct_dis_loca_stat on indi_acct (dis_location, book_stat_code);
create index idx_indi_acct_year on indi_acct (year);
-- With idx_item_prop_in_date: the in-dates of the copies compared with those of their items
-- (the correction before several statistics) in the two indexes alone, in copy-number order.
create index idx_indi_acct_prop_in_date on indi_acct (prop_no, in_date);

create table item (
  prop_no text not null,
  bar_code text,
  marc_rec_no text not null,
  call_no text,
  location text,
  book_stat_code text,
  book_lend_flag text,
  year_circ_times integer,
  total_circ_times integer,
  fst_use_date text,
  last_use_date text,
  year text,
  vol_peri text,
  price numeric(12,2),
  carrier_code text,
  attachment text,
  resp_wkr text,
  in_date text,
  rec_flag_upt_date text,
  constraint pk_item primary key (prop_no),
  constraint fk_item_re_indi_acct foreign key (prop_no) references indi_acct (prop_no)
);
-- The copies of a title per call number and location counted in the index alone (the rankings).
create index idx_item_marc_call_loca on item (marc_rec_no, call_no, location);
create index idx_item_call_no on item (call_no);
create index idx_item_loca_stat on item (location, book_stat_code);
-- The lendable copies of the accession dates and locations per call number and title, in the
-- index alone and in that order (the use rate's holdings of the whole collection).
create index idx_item_stat_call on item (book_stat_code, call_no, marc_rec_no, in_date, location);
create index idx_item_bar_code on item (bar_code);
create index idx_item_in_date on item (in_date);
-- Also the copy of each loan with its accession date, location and title, in the index alone.
create index idx_item_prop_in_date on item (prop_no, in_date, marc_rec_no, location);

create table goto_batch (
  batch_no text not null,
  deal_date text,
  wkr_no text,
  dst_loca text,
  remark text,
  constraint pk_goto_batch primary key (batch_no)
);
create index idx_goto_batch_deal_date on goto_batch (deal_date);

create table goto_detl (
  batch_no text not null,
  prop_no text not null,
  deal_date text,
  src_loca text,
  src_book_stat text,
  dst_book_stat text,
  wkr_no text,
  constraint pk_goto_detl primary key (batch_no, prop_no)
);
create index idx_goto_detl_prop_no on goto_detl (prop_no);
create index idx_goto_detl_deal_date on goto_detl (deal_date);

create table transfer_doc (
  move_batch text,
  send_cata_date text,
  send_store_date text
);
create index idx_transfer_doc_move_batch on transfer_doc (move_batch);

create table move_batch_lst (
  move_batch text not null,
  create_date text,
  constraint pk_move_batch_lst primary key (move_batch)
);

create table workspace (
  cata_no text not null,
  create_date text,
  resp_wkr text,
  constraint pk_workspace primary key (cata_no)
);

create table workspace_detl (
  cata_no text not null,
  marc_rec_no text not null,
  constraint pk_workspace_detl primary key (cata_no, marc_rec_no)
);

create table deal_log (
  prop_no text,
  deal_type_code text,
  deal_batch_no text,
  log_date text,
  source_state text,
  fee numeric(12,2),
  book_target text,
  resp_wkr text,
  remark text
);
create index idx_deal_log_prop_no on deal_log (prop_no);

create table deal_batch_lst (
  deal_batch_no text not null,
  deal_stat_flag text,
  constraint pk_deal_batch_lst primary key (deal_batch_no)
);

create table transport_batch (
  batch_no text not null,
  source_campus text,
  target_campus text,
  batch_type text,
  batch_flag text,
  constraint pk_transport_batch primary key (batch_no)
);

create table transport_detl (
  batch_no text not null,
  prop_no text not null,
  book_flag text,
  send_date text,
  send_oper text,
  send_loca text,
  rece_date text,
  rece_oper text,
  rece_loca text,
  constraint pk_transport_detl primary key (batch_no, prop_no)
);
