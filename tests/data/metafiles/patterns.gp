# Bars filled with gnuplot's pattern fills (monochrome pattern brushes in
# the EMF it writes) among lines and labels.
set terminal emf size 400,300
set output 'patterns.emf'
set title "Patterns"
set xrange [0:10]
set yrange [-1.5:1.5]
set style fill pattern 1 border
set key off
plot '-' with boxes fs pattern 1 lc rgb "purple", \
     '-' with boxes fs pattern 2 lc rgb "blue", \
     sin(x) with lines lw 3 lc rgb "black", cos(x) with lines lw 3 lc rgb "red"
1.5 0.4
e
3.5 0.3
e
