# gusindex.awk -- turns timidity's freepats.cfg into the Gravis-style index
# that pat2dat and the library's software synthesiser read: instruments
# numbered from 1 rather than 0, and the drum kit keyed by note inside a
# multipatch block that stands for programs 129-256. Options and the "dir"
# line are dropped; patch paths stay relative to the index.
/^drumset/ { drums = 1; print "129-256 begin_multipatch default blank"; next }
/^bank/ { if (drums) print "end_multipatch"; drums = 0; next }
$1 ~ /^[0-9]+$/ && NF >= 2 { print (drums ? $1 : $1 + 1), $2 }
END { if (drums) print "end_multipatch" }
