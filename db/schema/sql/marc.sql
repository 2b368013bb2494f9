-- Bibliographic records, their index terms, call numbers and the MARC configuration.

create table marc (
  marc_rec_no text not null,
  marc_type text,
  doc_type_code text,
  lang_code text,
  country_code text,
  marc_use_flag text,
  cata_oper text,
  create_oper text,
  cata_date text,
  create_date text,
  opac_flag text,
  catalog_level text,
  m_call_no text,
  m_title text,
  m_author text,
  m_publisher text,
  m_pub_year text,
  m_isbn text,
  m_classno text,
  m_heading text,
  m_see text,
  m_seealso text,
  constraint pk_marc primary key (marc_rec_no)
);
create index idx_marc_doc_type on marc (doc_type_code);
create index idx_marc_cata_date on marc (cata_date);
create index idx_marc_create_date on marc (create_date);
create index idx_marc_title on marc (m_title);

-- The declared width of the pieces tells the client that the storage is narrow.
create table marc_data (
  marc_rec_no text not null,
  data_serial integer not null,
  marc01 varchar(2000),
  marc02 varchar(2000),
  marc03 varchar(2000),
  constraint pk_marc_data primary key (marc_rec_no, data_serial),
  constraint fk_marc_data_re_marc foreign key (marc_rec_no) references marc (marc_rec_no)
);

create table marc_idx (
  marc_rec_no text not null,
  marc_idx_grp text not null,
  marc_data_code text,
  marc_idx_cont text
);
create index idx_marc_idx_grp_cont on marc_idx (marc_idx_grp, marc_idx_cont);
create index idx_marc_idx_rec_no on marc_idx (marc_rec_no);

create table marc_idx_para (
  marc_idx_grp text not null,
  marc_idx_grp_name text,
  stopword_flag integer,
  marc_field text,
  marc_type_id text not null,
  use_type text not null,
  constraint pk_marc_idx_para primary key (marc_type_id, use_type, marc_idx_grp)
);

create table title_field (
  marc_field text,
  marc_type_id text not null,
  serial integer not null,
  constraint pk_title_field primary key (marc_type_id, serial)
);

create table stopword (
  stopword_cont text,
  stopword_type integer
);

create table word_lst (
  zw text,
  py text
);
create index idx_word_lst_zw on word_lst (zw);

create table pytable (
  hz text,
  py text,
  counts integer
);
create index idx_pytable_hz on pytable (hz);

create table call_no_lst (
  marc_rec_no text not null,
  call_no text not null,
  cls_id text,
  circ_type_code text,
  lend_grd text,
  year_circ_times integer,
  total_circ_times integer,
  year_read_times integer,
  total_read_times integer,
  year_preg_times integer,
  total_preg_times integer,
  constraint pk_call_no_lst primary key (marc_rec_no, call_no),
  constraint fk_call_no_lst_re_marc foreign key (marc_rec_no) references marc (marc_rec_no)
);
create index idx_call_no_lst_call_no on call_no_lst (call_no);
create index idx_call_no_lst_cls_call on call_no_lst (cls_id, call_no);

create table asord_marc (
  asord_marc_rec_no text not null,
  doc_type_code text,
  marc_type text,
  lang_code text,
  country_code text,
  m_call_no text,
  m_title text,
  m_author text,
  m_publisher text,
  m_pub_year text,
  m_isbn text,
  constraint pk_asord_marc primary key (asord_marc_rec_no)
);
