-- Code tables loaded after the login. Small; no indexes beyond the keys.

create table location_lst (
  location text not null,
  location_name text,
  location_property text,
  short_loca_name text,
  loca_use text,
  lend_location text,
  ret_location text,
  fine_location text,
  group_id text,
  branch_id text,
  constraint pk_location_lst primary key (location)
);

create table location_sort (
  location text not null,
  oper_type text not null,
  sequence integer,
  constraint pk_location_sort primary key (location, oper_type)
);

create table loca_group (
  group_id text not null,
  group_name text,
  use_flag text,
  constraint pk_loca_group primary key (group_id)
);

create table campus (
  campus_code text not null,
  campus_name text,
  constraint pk_campus primary key (campus_code)
);

create table branch (
  branch_id text not null,
  branch_name text,
  use_flag text,
  constraint pk_branch primary key (branch_id)
);

create table department (
  dep_id text not null,
  dep_name text,
  use_flag text,
  constraint pk_department primary key (dep_id)
);

create table reader_type (
  redr_type_code text not null,
  redr_type_name text,
  chk_validity_period text,
  max_lend_qty integer,
  max_debt_amt numeric(12,2),
  max_preg_qty integer,
  max_preg_days integer,
  deposit_base numeric(12,2),
  deposit_ratio numeric(12,4),
  redr_attr_1 text,
  redr_attr_2 text,
  redr_attr_3 text,
  union_circ_flag text,
  max_rele_qty integer,
  max_rele_days integer,
  remark text,
  code_use_flag text,
  constraint pk_reader_type primary key (redr_type_code)
);

create table lend_grd (
  lend_grd text not null,
  remark text,
  code_use_flag text,
  constraint pk_lend_grd primary key (lend_grd)
);

create table circ_type_code (
  circ_type_code text not null,
  circ_type_name text,
  remark text,
  code_use_flag text,
  constraint pk_circ_type_code primary key (circ_type_code)
);

create table circ_type_sort (
  cls_id text not null,
  circ_type_code text not null,
  class text not null,
  constraint pk_circ_type_sort primary key (cls_id, circ_type_code, class)
);

create table classifica_code (
  cls_id text not null,
  cls_name text,
  marc_field text,
  code_use_flag text,
  constraint pk_classifica_code primary key (cls_id)
);

create table cls_group (
  grp_code text not null,
  grp_name text,
  constraint pk_cls_group primary key (grp_code)
);

create table chilibclass (
  cls_no text not null,
  cls_name text,
  lvl integer,
  constraint pk_chilibclass primary key (cls_no)
);

create table doc_type_code (
  doc_type_code text not null,
  doc_type_name text,
  doc_type_prop text,
  doc_type_sort integer,
  code_use_flag text,
  constraint pk_doc_type_code primary key (doc_type_code)
);

create table carrier_code (
  carrier_code text not null,
  carrier_name text,
  code_use_flag text,
  constraint pk_carrier_code primary key (carrier_code)
);

create table get_mode_code (
  get_mode_code text not null,
  get_mode_name text,
  code_use_flag text,
  constraint pk_get_mode_code primary key (get_mode_code)
);

create table language_code (
  lang_code text not null,
  lang_name text,
  code_use_flag text,
  constraint pk_language_code primary key (lang_code)
);

create table country_code (
  country_code text not null,
  country_name text,
  code_use_flag text,
  constraint pk_country_code primary key (country_code)
);

create table violate_code (
  volt_code text not null,
  volt_name text,
  df_type text,
  df_value numeric(12,4),
  code_use_flag text,
  constraint pk_violate_code primary key (volt_code)
);

create table limit_type (
  limit_type_code text not null,
  limit_type_name text,
  limit_use_flag text,
  constraint pk_limit_type primary key (limit_type_code)
);

create table group_rule_comp (
  r_group_id text not null,
  redr_type_code_r text not null,
  max_lend_qty integer,
  circ_type_code_r text not null,
  constraint pk_group_rule_comp primary key (r_group_id, redr_type_code_r, circ_type_code_r)
);

create table close_day (
  close_bgn_day text not null,
  close_end_day text,
  ext_days integer,
  location text not null,
  constraint pk_close_day primary key (location, close_bgn_day)
);

create table open_time (
  morn_open_time text,
  aftn_open_time text,
  even_open_time text,
  week integer not null,
  location text not null,
  constraint pk_open_time primary key (location, week)
);

-- The column order is read by position at login.
create table circ_rule (
  rule_no text not null,
  rule_name text,
  time_unit text,
  norm_term integer,
  limt_lend_qty integer,
  max_lend_qty integer,
  perg_ysno text,
  renew_ysno text,
  max_renew_times integer,
  renew_bef_exp_days integer,
  fst_renew_days integer,
  add_renew_days integer,
  preg_keep_days integer,
  min_use_days integer,
  use_bef_exp_days integer,
  use_aft_asback_days integer,
  max_excd_times integer,
  fst_notice integer,
  snd_notice integer,
  thd_notice integer,
  unfine_ext_days integer,
  fst_fine_days integer,
  fst_fine_price numeric(12,2),
  other_fine_price numeric(12,2),
  tech_fee numeric(12,2),
  serv_fee numeric(12,2),
  fst_notice_no text,
  snd_notice_no text,
  thd_notice_no text,
  preg_notice_no text,
  keep_book_qty integer,
  renew_calc_flag text,
  rule_flag text,
  reg_day text,
  upt_day text,
  resp_wkr text,
  rele_keep_days integer,
  constraint pk_circ_rule primary key (rule_no)
);

create table rule_comp (
  no integer not null,
  rule_no text,
  loca_code_c text,
  circ_type_code_c text,
  redr_type_code_c text,
  r_dep_id text,
  constraint pk_rule_comp primary key (no)
);

create table fund_src_code (
  fund_src_code text not null,
  fund_src_name text,
  code_use_flag text,
  constraint pk_fund_src_code primary key (fund_src_code)
);

create table publish_busi (
  publ_code text not null,
  publ_name text,
  publ_flag text,
  publ_address text,
  publ_postcode text,
  publ_tele text,
  publ_fax text,
  publ_ftp text,
  publ_email text,
  publ_acct_bank text,
  contact text,
  publ_acct_no text,
  url text,
  discount numeric(12,4),
  calis_vendor_id text,
  constraint pk_publish_busi primary key (publ_code)
);

create table publish_sort (
  publ_code text not null,
  oper_type text not null,
  sequence integer,
  constraint pk_publish_sort primary key (publ_code, oper_type)
);

create table publish_sort_wkr (
  publ_code text not null,
  oper_type text not null,
  wkr_no text not null,
  sequence integer,
  constraint pk_publish_sort_wkr primary key (publ_code, oper_type, wkr_no)
);

create table max_number (
  class_type_code text not null,
  class_type_name text,
  prop_prefix text,
  check_batch_prefix text,
  batch_serial_width integer,
  constraint pk_max_number primary key (class_type_code)
);

create table publ_freq (
  publ_freq text not null,
  publ_freq_name text,
  constraint pk_publ_freq primary key (publ_freq)
);

create table money_type (
  money_code text not null,
  money_name text,
  exchange_rate numeric(12,4),
  currency_symbol text,
  code_use_flag text,
  constraint pk_money_type primary key (money_code)
);

create table reader_credit_type (
  credit_code text not null,
  credit_name text,
  credit_type text,
  credit_num integer,
  credit_flag text,
  constraint pk_reader_credit_type primary key (credit_code)
);
