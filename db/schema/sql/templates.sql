-- Classification templates. No foreign keys: the template manager copies and cuts rows in
-- orders a foreign key could refuse.

create table stat_type_code (
  stat_type_code text not null,
  stat_type_name text,
  constraint pk_stat_type_code primary key (stat_type_code)
);

create table stat_type_detl (
  stat_type_code text not null,
  sub_stat_code text not null,
  sub_stat_name text,
  code_use_flag text,
  constraint pk_stat_type_detl primary key (stat_type_code, sub_stat_code)
);

create table stat_cls_comp (
  stat_type_code text not null,
  sub_stat_code text not null,
  cls_id text,
  comp_cls text
);
create index idx_stat_cls_comp_class on stat_cls_comp (stat_type_code, sub_stat_code);
