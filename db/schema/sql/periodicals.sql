-- Periodical orders, keyed by (publ_code, peri_ord_year, asord_no); peri_ord_year is the order
-- batch text whose first four characters are the year.

create table m_peri_ord_lst (
  publ_code text not null,
  peri_ord_year text not null,
  constraint pk_m_peri_ord_lst primary key (publ_code, peri_ord_year)
);

create table m_peri_ord_detl (
  publ_code text not null,
  peri_ord_year text not null,
  asord_no text not null,
  marc_rec_no text,
  peri_total_price numeric(12,2),
  fmt_asord_no text,
  publ_freq text,
  peri_ord_qty integer,
  kind_no text,
  constraint pk_m_peri_ord_detl primary key (publ_code, peri_ord_year, asord_no)
);
create index idx_m_peri_ord_detl_marc_rec_no on m_peri_ord_detl (marc_rec_no);

create table m_peri_sub_fund_out (
  publ_code text not null,
  peri_ord_year text not null,
  asord_no text not null,
  location text not null,
  sub_qty integer,
  sub_amt numeric(12,2),
  constraint pk_m_peri_sub_fund_out primary key (publ_code, peri_ord_year, asord_no, location)
);

create table m_peri_ord_dist_lst (
  publ_code text not null,
  peri_ord_year text not null,
  asord_no text not null,
  location text not null,
  dist_loca text not null,
  dist_qty integer,
  constraint pk_m_peri_ord_dist_lst
    primary key (publ_code, peri_ord_year, asord_no, location, dist_loca)
);

create table m_sub_ord_lst (
  publ_code text not null,
  peri_ord_year text not null,
  asord_no text not null,
  location text not null,
  sub_peri_qty integer,
  remark text,
  constraint pk_m_sub_ord_lst primary key (publ_code, peri_ord_year, asord_no, location)
);

create table m_peri_chk_vol (
  peri_id text not null,
  publ_code text,
  peri_ord_year text,
  asord_no text,
  cover_vol text,
  cover_issue text,
  constraint pk_m_peri_chk_vol primary key (peri_id)
);
create index idx_m_peri_chk_vol_order on m_peri_chk_vol (publ_code, peri_ord_year, asord_no);

create table m_peri_item (
  peri_id text,
  location text,
  dis_location text
);
create index idx_m_peri_item_peri_id on m_peri_item (peri_id);
