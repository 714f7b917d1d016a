/* Keyword filter of group pages: addTF() fills the list #tagf with the keywords of the
   cards (data-keywords, comma separated), once each and sorted, after its "-" entry.
   The program joins this file into the page code, so it holds block comments only. */
function addTF(){
	var sel=document.getElementById("tagf");
	if(!sel)return 0;
	var seen={},names=[];
	$(".thumbnails>li>.zv-para").each(function(){
		var s=$(this).data("keywords");
		if(s===undefined||s===null||s==="")return;
		var list=String(s).split(",");
		for(var i=0;i<list.length;i++){
			var t=$.trim(list[i]),k=t.toLowerCase();
			if(k===""||k==="-"||seen.hasOwnProperty(k))continue;
			seen[k]=true;
			names.push({k:k,t:t});
		}
	});
	names.sort(function(a,b){return a.k.localeCompare(b.k);});
	$("#tagf option").not("[value='-']").remove();
	for(var j=0;j<names.length;j++){
		var o=document.createElement("option");
		o.value=names[j].k;
		o.text=names[j].t;
		sel.appendChild(o);
	}
	return names.length;
}
