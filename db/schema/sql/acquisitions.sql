-- Order lines, acceptance batches, invoices and readers' purchase suggestions.

create table order_record (
  asord_no text not null,
  asord_cata_no text,
  publ_code text,
  ord_date text,
  order_set_qty integer,
  price numeric(12,2),
  alr_arri_set_qty integer,
  finish_flag text,
  marc_rec_no text,
  kind_no text,
  constraint pk_order primary key (asord_no)
);
create index idx_order_record_ord_date on order_record (ord_date);
create index idx_order_record_cata_no on order_record (asord_cata_no);
create index idx_order_record_publ_date on order_record (publ_code, ord_date);
create index idx_order_record_marc_rec_no on order_record (marc_rec_no);

create table asord_cata_detl (
  asord_cata_no text,
  asord_no text not null,
  asord_marc_rec_no text,
  kind_no text,
  constraint pk_asord_cata_detl primary key (asord_no)
);
create index idx_asord_cata_detl_cata_no on asord_cata_detl (asord_cata_no);

create table location_fund_detl (
  asord_no text not null,
  location text not null,
  fund_src_code text not null,
  sub_ord_set_qty integer,
  sub_ord_vol_qty integer,
  constraint pk_location_fund_detl primary key (asord_no, location, fund_src_code)
);

create table sub_acct (
  location text not null,
  fund_src_code text not null,
  bala_amt numeric(12,2),
  constraint pk_sub_acct primary key (location, fund_src_code)
);

create table check_acct (
  chk_batch_no text not null,
  chk_batch_date text,
  chk_year_batch text,
  class_type_code text,
  publ_code text,
  real_pay_amt numeric(12,2),
  remark text,
  discount numeric(12,4),
  fore_amt numeric(12,2),
  money_code text,
  constraint pk_check_acct primary key (chk_batch_no)
);
create index idx_check_acct_batch_date on check_acct (chk_batch_date);
create index idx_check_acct_publ_code on check_acct (publ_code);
create index idx_check_acct_year_batch on check_acct (chk_year_batch);

create table order_check (
  chk_batch_no text not null,
  asord_no text not null,
  asord_cata_no text,
  marc_rec_no text,
  chk_set_qty integer,
  chk_vol_qty integer,
  price numeric(12,2),
  fore_price numeric(12,2),
  constraint pk_order_check primary key (chk_batch_no, asord_no)
);
create index idx_order_check_asord_no on order_check (asord_no);

create table bk_prsn_exch_lst (
  chk_batch_no text,
  location text,
  fund_src_code text,
  marc_rec_no text,
  asord_no text,
  set_qty integer,
  vol_qty integer,
  price numeric(12,2),
  tran_date text
);
create index idx_bk_prsn_exch_lst_batch on bk_prsn_exch_lst (chk_batch_no);

create table batch_invo (
  chk_batch_no text not null,
  invo_no text not null,
  invo_code text,
  constraint pk_batch_invo primary key (chk_batch_no, invo_no)
);

create table invo (
  invo_no text not null,
  invo_code text not null,
  invo_date text,
  invo_amt numeric(12,2),
  constraint pk_invo primary key (invo_no, invo_code)
);

create table chk_batch_invo (
  invo_no text,
  chk_batch_no text,
  invo_amt numeric(12,2),
  invo_date text,
  resp_wkr text,
  oper_date text
);
create index idx_chk_batch_invo_date on chk_batch_invo (invo_date);
create index idx_chk_batch_invo_batch on chk_batch_invo (chk_batch_no);

create table suggest (
  serial integer not null,
  cert_id text,
  sug_date text,
  asord_no text,
  m_title text,
  m_author text,
  m_publisher text,
  m_pub_year text,
  m_isbn text,
  marc_type text,
  repeat_flag text,
  order_flag text,
  dc_reply_flag text,
  reason text,
  constraint pk_suggest primary key (serial)
);
create index idx_suggest_sug_date on suggest (sug_date);
create index idx_suggest_cert_id on suggest (cert_id);
create index idx_suggest_asord_no on suggest (asord_no);

create table recm_doc (
  cert_id text,
  recm_date text,
  asord_no text,
  m_title text,
  m_author text,
  m_publisher text,
  m_pub_year text,
  m_isbn text,
  repeat_flag text,
  order_flag text,
  order_reply_flag text,
  reason text,
  dc_reply_flag text
);
create index idx_recm_doc_recm_date on recm_doc (recm_date);
create index idx_recm_doc_asord_no on recm_doc (asord_no);
create index idx_recm_doc_cert_id on recm_doc (cert_id);
